// The converter's window, opened from its module when the program is started without options.
#include <QApplication>

#include "BITMAP_TO_BIN/cli/command_line.h"
#include "common/cli/display_check.h"
#include "common/launch/windows_module.h"
#include "common/widgets/end_signals.h"
#include "common/widgets/toolkit_start.h"
#include "form1.h"
#include "program_icon.h"

namespace {

int run_window(int argc, char* argv[], const pixdeck::WindowStart& start) {
    // A display that passed the program's check may still not open (a name the check cannot
    // read, a server that drops the connection): the one-line message then, not an abort.
    common::ToolkitStartGuard toolkit_start(common::unreachable_display_message("pixdeck"));
    QApplication app(argc, argv);
    toolkit_start.opened();
    QApplication::setApplicationName(QStringLiteral("pixdeck"));
    // Every window carries the program's own icon, the one its menu entry shows.
    QApplication::setWindowIcon(icon_tool::program_icon());
    pixdeck::TablePlace place{QCoreApplication::applicationDirPath()};
    place.table_file = start.table;
    pixdeck::Form1 window(place);
    // The table file is there but unreadable: end now, so closing cannot overwrite it.
    if (window.start_failed()) return 1;
    // A logout, a closed terminal, a plain kill or Ctrl+C ends it as the close box does, the
    // table saved, with no box left waiting.
    int end_status = 0;
    const common::EndSignals end_signals([&] {
        end_status = window.end_unasked();
        QCoreApplication::exit(end_status);
    });
    window.show();
    if (!start.picture.isEmpty()) window.open_picture_file(start.picture);
    // A signal while the picture's message box was up ended it before its event loop ran.
    if (common::ending_by_signal()) return end_status;
    return app.exec();
}

}  // namespace

QUILL_MODULE_ENTRY(pixdeck::WindowsModule) {
    static const pixdeck::WindowsModule windows{run_window};
    return &windows;
}
