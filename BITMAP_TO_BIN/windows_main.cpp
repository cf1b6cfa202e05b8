// The converter's window, opened from its module when the program is started without options.
#include <QApplication>
#include <optional>

#include "BITMAP_TO_BIN/cli/command_line.h"
#include "common/cli/display_check.h"
#include "common/launch/windows_module.h"
#include "common/widgets/toolkit_start.h"
#include "form1.h"

QUILL_WINDOWS_MAIN(int argc, char* argv[]) {
    // The program opens the window only for arguments that name what it starts with.
    const std::optional<pixdeck::WindowStart> start = pixdeck::window_start(argc, argv);
    if (!start) return 2;
    // A display that passed the program's check may still not open (a name the check cannot
    // read, a server that drops the connection): the one-line message then, not an abort.
    common::ToolkitStartGuard toolkit_start(common::unreachable_display_message("pixdeck"));
    QApplication app(argc, argv);
    toolkit_start.opened();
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
