#include <QApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "command_line.h"
#include "common/files/file_name.h"
#include "font_warm_up.h"
#include "frm_main.h"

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
    // A write past the file-size limit then fails and is reported instead of ending the editor.
    std::signal(SIGXFSZ, SIG_IGN);
    if (mazeplot::wants_command_line(argc, argv)) {
        return mazeplot::run_command_line(argc, argv);
    }
    if (!display_named()) {
        std::fputs(
            "mazeplot: there is no display to open the window on (DISPLAY and WAYLAND_DISPLAY "
            "are not set). Start it in a desktop session; the command line needs no "
            "display (mazeplot --help).\n",
            stderr);
        return 1;
    }
    const mazeplot::FontWarmUp fonts;
    QApplication app(argc, argv);
    // The user's data folder, where last-level.inc is kept, follows this name.
    QApplication::setApplicationName(QStringLiteral("mazeplot"));
    mazeplot::FrmMain frmMain;
    frmMain.show();
    // "mazeplot FILE", as a desktop's "open with" starts it; the name byte for byte.
    if (argc > 1) {
        frmMain.open_level_file(common::path_from_bytes(argv[1]));
    }
    return QApplication::exec();
}
