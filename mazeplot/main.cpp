#include <QApplication>
#include <csignal>

#include "command_line.h"
#include "font_warm_up.h"
#include "frm_main.h"

int main(int argc, char* argv[]) {
    // A write past the file-size limit then fails and is reported instead of ending the editor.
    std::signal(SIGXFSZ, SIG_IGN);
    if (mazeplot::wants_command_line(argc, argv)) {
        return mazeplot::run_command_line(argc, argv);
    }
    const mazeplot::FontWarmUp fonts;
    QApplication app(argc, argv);
    // The user's data folder, where last-level.inc is kept, follows this name.
    QApplication::setApplicationName(QStringLiteral("mazeplot"));
    mazeplot::FrmMain frmMain;
    frmMain.show();
    // "mazeplot FILE", as a desktop's "open with" starts it.
    if (const QStringList arguments = QApplication::arguments(); arguments.size() > 1) {
        frmMain.open_level_file(arguments.at(1));
    }
    return QApplication::exec();
}
