// The floor for start-up and memory: what a bare Qt Widgets window costs on this machine.
// One QMainWindow of the editor's client size with one button, shown and left running.
#include <QApplication>
#include <QMainWindow>
#include <QPushButton>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("floor");
    auto* button = new QPushButton("Button", &window);
    button->setGeometry(661, 46, 113, 25);
    window.resize(780, 546);
    window.show();
    return app.exec();
}
