// Writes a program's icon as PNG files, one for each size.
// usage: ICON_TOOL OUTPUT_FOLDER NAME SIZE...  (writes OUTPUT_FOLDER/NAME-SIZE.png)
#include <QString>
#include <cstdio>

#include "icon_tool.h"

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER NAME SIZE...\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    bool ok = true;
    for (int i = 3; i < argc; ++i) {
        const int size = QString::fromLocal8Bit(argv[i]).toInt();
        const QString path = QStringLiteral("%1/%2-%3.png").arg(folder, name).arg(size);
        const QImage image = icon_tool::draw_icon(size);
        if (image.isNull() || !image.save(path, "PNG")) {
            std::fprintf(stderr, "%s: cannot draw %s\n", argv[0], qPrintable(path));
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
