// The floor of the text commands: a Qt Core program that reads the files it is given, as the
// command line reads its inputs, prints how many bytes it read and exits; with --save first, it
// also writes the first file's bytes back to it with QSaveFile, as a command that changes a file
// in place must. Built with
// FLOOR_LINKS_WIDGETS it is also linked to Qt Widgets, which is what loading those libraries
// costs.
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>
#ifdef FLOOR_LINKS_WIDGETS
#include <QApplication>
#endif

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    qint64 bytes = 0;
    QStringList files = QCoreApplication::arguments().mid(1);
    const bool save = !files.isEmpty() && files.first() == QLatin1String("--save");
    if (save) files.removeFirst();
    QByteArray first;
    for (const QString& name : files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) return 1;
        const QByteArray read = file.readAll();
        if (first.isEmpty()) first = read;
        bytes += read.size();
    }
    if (save && !files.isEmpty()) {
        QSaveFile file(files.first());
        if (!file.open(QIODevice::WriteOnly) || file.write(first) != first.size() ||
            !file.commit()) {
            return 1;
        }
    }
#ifdef FLOOR_LINKS_WIDGETS
    // Keeps the libraries in the program's needs; never true here.
    if (bytes < 0) return QApplication::staticMetaObject.className() != nullptr;
#endif
    std::printf("%lld\n", static_cast<long long>(bytes));
    return 0;
}
