// The editor's windows, opened from their module when the program is started without options.
#include <QApplication>

#include "common/cli/display_check.h"
#include "common/files/file_name.h"
#include "common/launch/windows_module.h"
#include "common/widgets/end_signals.h"
#include "common/widgets/toolkit_start.h"
#include "font_warm_up.h"
#include "frm_main.h"
#include "program_icon.h"

namespace {

int run_windows(int argc, char* argv[]) {
    const mazeplot::FontWarmUp fonts;
    // A display that passed the program's check may still not open (a name the check cannot
    // read, a server that drops the connection): the one-line message then, not an abort.
    common::ToolkitStartGuard toolkit_start(common::unreachable_display_message("mazeplot"));
    QApplication app(argc, argv);
    toolkit_start.opened();
    // The state folder, where unsaved levels are kept, and the data folder, where earlier editors
    // kept them, follow this name.
    QApplication::setApplicationName(QStringLiteral("mazeplot"));
    // Every window carries the program's own icon, the one its menu entry shows.
    QApplication::setWindowIcon(icon_tool::program_icon());
    mazeplot::FrmMain frmMain;
    // A logout, a closed terminal, a plain kill or Ctrl+C ends the editor as Escape does,
    // keeping the level.
    const common::EndSignals end_signals([&frmMain] { frmMain.close(); });
    frmMain.show();
    // "mazeplot FILE", as a desktop's "open with" starts it; the name byte for byte.
    if (argc > 1) {
        frmMain.open_level_file(common::path_from_bytes(argv[1]));
    }
    // A signal while the open's message box was up ended the editor before its event loop ran.
    if (common::ending_by_signal()) {
        return frmMain.exit_status();
    }
    return QApplication::exec();
}

}  // namespace

QUILL_MODULE_ENTRY(common::WindowsModule) {
    static const common::WindowsModule windows{run_windows};
    return &windows;
}
