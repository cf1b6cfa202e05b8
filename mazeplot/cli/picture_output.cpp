/*
 * Draws the command line's pictures and encodes them, handed out as one table of function
 * pointers. Each function in the table that makes a picture draws a QImage and passes it through
 * encoded, so the output's path picks the format and an encoder's error comes back beside the
 * bytes. Nothing here writes a file.
 */
#include "picture_output.h"

#include <QImage>
#include <QPainter>

#include "common/images/picture_format.h"
#include "field_geometry.h"
#include "field_picture.h"
#include "image_list.h"
#include "level_sheet.h"

namespace mazeplot {

namespace {

PictureBytes encoded(const QString& path, const QImage& picture) {
    // The picture is the last one the command touches.
    common::set_plugins_aside_for(path);
    common::EncodedPicture encoded = common::encode_picture(path, picture);
    return {std::move(encoded.bytes), encoded.error};
}

PictureBytes field(const LevelGrid& grid, bool borders, const QString& path) {
    return encoded(path, render_field(grid, borders));
}

PictureBytes sheet(const std::vector<ShownLevel>& levels, const QString& path) {
    std::vector<SheetLevel> shown;
    shown.reserve(levels.size());
    for (const ShownLevel& level : levels) shown.push_back({level.grid, level.label});
    const QImage picture = render_sheet(shown);
    // A null image means too large: the error stays empty and drawn is false, so the caller must
    // test drawn first.
    if (picture.isNull()) return {{}, {}, false};
    return encoded(path, picture);
}

PictureBytes cells(const QString& path) { return encoded(path, picture_strip(ImageList())); }

PictureBytes changes(const LevelGrid& grid, const std::vector<int>& framed, const QString& path) {
    return encoded(path, framed_field(grid, framed));
}

}  // namespace

const PictureModule& drawn_pictures() {
    // The pointers stand in the order of PictureModule's fields.
    static const PictureModule pictures{common::can_write_picture, field, sheet, cells, changes};
    return pictures;
}

QImage framed_field(const LevelGrid& grid, const std::vector<int>& framed) {
    QImage picture = render_field(grid, false);
    QPainter painter(&picture);
    const QColor colour = QColor::fromRgb(kFrameColour);
    for (const int index : framed) {
        // Rows count from 1 here: with 16-pixel cells, column 3 and row 2 give left 48 and top 16.
        // The far bars start 14 pixels in, so the right one covers x 62 and 63, still inside the
        // cell.
        const int left = cell_column(index) * kCellSize;
        const int top = (cell_row(index) - 1) * kCellSize;
        const int far = kCellSize - kFrameWidth;
        painter.fillRect(left, top, kCellSize, kFrameWidth, colour);
        painter.fillRect(left, top + far, kCellSize, kFrameWidth, colour);
        painter.fillRect(left, top, kFrameWidth, kCellSize, colour);
        painter.fillRect(left + far, top, kFrameWidth, kCellSize, colour);
    }
    return picture;
}

}  // namespace mazeplot
