// Writes the test PNG of the given size to a file, without holding the decoded picture.
// usage: make_large_png WIDTH HEIGHT FILE
#include <QFile>
#include <cstdio>
#include <cstdlib>

#include "white_png.h"

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_large_png WIDTH HEIGHT FILE\n");
        return 2;
    }
    const QByteArray png = pixdeck::testing::white_png(std::atoi(argv[1]), std::atoi(argv[2]));
    QFile file(QString::fromLocal8Bit(argv[3]));
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size()) {
        std::fprintf(stderr, "make_large_png: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
