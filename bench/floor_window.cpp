// The floor for start-up and memory: what a bare Qt Widgets window costs on this machine.
// One QMainWindow of the editor's client size with one button and one text box (a text box sets
// up its fonts before the window maps, a button does not), shown and left running.
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("floor");
    auto* button = new QPushButton("Button", &window);
    button->setGeometry(661, 46, 113, 25);
    auto* text_box = new QLineEdit("LEVEL_", &window);
    text_box->setGeometry(708, 13, 66, 23);
    window.resize(780, 546);
    window.show();
    return app.exec();
}
