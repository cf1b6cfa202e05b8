// Draws the editor's hicolor icons from its cell pictures: a small piece of a level at each
// size, every picture pixel kept sharp.

#include <QImage>
#include <QPainter>
#include <vector>

#include "apple.xpm"
#include "head.xpm"
#include "icon_tool.h"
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

}  // namespace

// A field of n by n cells, n the largest of 3, 2 and 1 whose field the size is a whole multiple
// of, scaled up by that multiple; 0 x 0 when the size is no multiple of one cell.
QImage icon_tool::draw_icon(int size) {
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
