#include <QApplication>
#include <csignal>
#include <cstdio>
#include <string>

#include "command_line.h"
#include "common/cli/display_check.h"
#include "common/files/file_name.h"
#include "end_signals.h"
#include "font_warm_up.h"
#include "frm_main.h"

int main(int argc, char* argv[]) {
    // A write past the file-size limit then fails and is reported instead of ending the editor.
    std::signal(SIGXFSZ, SIG_IGN);
    if (mazeplot::wants_command_line(argc, argv)) {
        return mazeplot::run_command_line(argc, argv);
    }
    // Without a display that answers, the toolkit would abort with a core dump.
    if (const std::string fault = common::display_fault("mazeplot"); !fault.empty()) {
        std::fputs(fault.c_str(), stderr);
        return 1;
    }
    const mazeplot::FontWarmUp fonts;
    QApplication app(argc, argv);
    // The user's data folder, where last-level.inc is kept, follows this name.
    QApplication::setApplicationName(QStringLiteral("mazeplot"));
    mazeplot::FrmMain frmMain;
    // A logout, a closed terminal or a plain kill ends the editor as Escape does, keeping the
    // level.
    const mazeplot::EndSignals end_signals([&frmMain] { frmMain.close(); });
    frmMain.show();
    // "mazeplot FILE", as a desktop's "open with" starts it; the name byte for byte.
    if (argc > 1) {
        frmMain.open_level_file(common::path_from_bytes(argv[1]));
    }
    return QApplication::exec();
}
