// The floor of the text commands: a Qt Core program that reads the files it is given, as the
// command line reads its inputs, prints how many bytes it read and exits. Built with
// FLOOR_LINKS_WIDGETS it is also linked to Qt Widgets, which is what loading those libraries
// costs.
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>
#ifdef FLOOR_LINKS_WIDGETS
#include <QApplication>
#endif

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    qint64 bytes = 0;
    const QStringList files = QCoreApplication::arguments().mid(1);
    for (const QString& name : files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) return 1;
        bytes += file.readAll().size();
    }
#ifdef FLOOR_LINKS_WIDGETS
    // Keeps the libraries in the program's needs; never true here.
    if (bytes < 0) return QApplication::staticMetaObject.className() != nullptr;
#endif
    std::printf("%lld\n", static_cast<long long>(bytes));
    return 0;
}
