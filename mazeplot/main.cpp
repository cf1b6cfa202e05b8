#include <QApplication>

#include "frm_main.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    mazeplot::FrmMain frmMain;
    frmMain.show();
    return QApplication::exec();
}
