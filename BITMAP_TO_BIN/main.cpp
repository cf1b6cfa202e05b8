#include <QApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "command_line.h"
#include "form1.h"

namespace {

// Whether the environment names a display for the window: without one the toolkit aborts with a
// core dump and advice to reinstall, so the program says what is missing instead.
bool display_named() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    // A write past the file-size limit then fails with an error that the save reports, instead
    // of ending the program and losing the table shown.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::optional<pixdeck::WindowStart> start = pixdeck::window_start(argc, argv);
    if (!start) return pixdeck::run_command_line(argc, argv);
    if (!display_named()) {
        std::fputs(
            "pixdeck: there is no display to open the window on (DISPLAY and WAYLAND_DISPLAY "
            "are not set). Start it in a desktop session; the command line needs no "
            "display (pixdeck --help).\n",
            stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pixdeck"));
    pixdeck::TablePlace place{QCoreApplication::applicationDirPath()};
    place.table_file = start->table;
    pixdeck::Form1 window(place);
    // The table file is there but unreadable: end now, so closing cannot overwrite it.
    if (window.start_failed()) return 1;
    window.show();
    if (!start->picture.isEmpty()) window.open_picture_file(start->picture);
    return app.exec();
}
