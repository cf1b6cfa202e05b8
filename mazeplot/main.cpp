#include <QApplication>

#include "command_line.h"
#include "font_warm_up.h"
#include "frm_main.h"

int main(int argc, char* argv[]) {
    if (mazeplot::wants_command_line(argc, argv)) {
        return mazeplot::run_command_line(argc, argv);
    }
    const mazeplot::FontWarmUp fonts;
    QApplication app(argc, argv);
    mazeplot::FrmMain frmMain;
    frmMain.show();
    return QApplication::exec();
}
