// The framework floor of a window's start-up: one empty QWidget of the editor's size, shown.
// Against the bare X window beside it, it is what Qt's start-up costs; against it, the floor
// window is what the editor's widgets cost.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(780, 546);
    window.show();
    return QApplication::exec();
}
