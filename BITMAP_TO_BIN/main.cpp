#include <QApplication>
#include <csignal>
#include <cstdio>
#include <string>

#include "command_line.h"
#include "common/cli/display_check.h"
#include "form1.h"

int main(int argc, char* argv[]) {
    // A write past the file-size limit then fails with an error that the save reports, instead
    // of ending the program and losing the table shown.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::optional<pixdeck::WindowStart> start = pixdeck::window_start(argc, argv);
    if (!start) return pixdeck::run_command_line(argc, argv);
    // Without a display that answers, the toolkit would abort with a core dump.
    if (const std::string fault = common::display_fault("pixdeck"); !fault.empty()) {
        std::fputs(fault.c_str(), stderr);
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
