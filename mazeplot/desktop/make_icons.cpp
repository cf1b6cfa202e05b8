// Draws the editor's hicolor icons from its cell pictures: a small piece of a level at each
// size, every picture pixel kept sharp.
// usage: make_icons OUTPUT_FOLDER SIZE...  (writes mazeplot-SIZE.png for each size)

#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdio>
#include <vector>

#include "apple.xpm"
#include "head.xpm"
#include "mine.xpm"
#include "stone.xpm"
#include "tile.xpm"

namespace {

constexpr int kCell = 16;

using Rows = std::vector<std::vector<const char* const*>>;

// The cells laid out row by row at one screen pixel per picture pixel.
QImage field(const Rows& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows.front().size());
    QImage image(width * kCell, height * kCell, QImage::Format_ARGB32);
    QPainter painter(&image);
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            painter.drawImage(c * kCell, r * kCell, QImage(rows[r][c]));
        }
    }
    return image;
}

// A field of n by n cells, n the largest of 3, 2 and 1 whose field the size is a whole multiple
// of, scaled up by that multiple; 0 x 0 when the size is no multiple of one cell.
QImage icon(int size) {
    static const Rows kFields[] = {{{head_xpm}},
                                   {{head_xpm, apple_xpm}, {stone_xpm, mine_xpm}},
                                   {{stone_xpm, apple_xpm, stone_xpm},
                                    {head_xpm, tile_xpm, mine_xpm},
                                    {stone_xpm, stone_xpm, stone_xpm}}};
    for (int n = 3; n >= 1; --n) {
        if (size % (n * kCell) == 0) {
            return field(kFields[n - 1])
                .scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        }
    }
    return {};
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icons OUTPUT_FOLDER SIZE...\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    for (int i = 2; i < argc; ++i) {
        const int size = QString::fromLocal8Bit(argv[i]).toInt();
        const QString path = QStringLiteral("%1/mazeplot-%2.png").arg(folder).arg(size);
        const QImage image = icon(size);
        if (image.isNull() || !image.save(path, "PNG")) {
            std::fprintf(stderr, "make_icons: cannot draw %s\n", qPrintable(path));
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
