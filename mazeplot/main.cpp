#include <QApplication>

#include "font_warm_up.h"
#include "frm_main.h"

int main(int argc, char* argv[]) {
    const mazeplot::FontWarmUp fonts;
    QApplication app(argc, argv);
    mazeplot::FrmMain frmMain;
    frmMain.show();
    return QApplication::exec();
}
