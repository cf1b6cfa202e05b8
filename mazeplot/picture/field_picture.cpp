/*
 * Keeps a 640 x 464 image of a level grid by copying 16 x 16 pictures into it. The constructor,
 * set_grid and set_borders redraw the whole field; after a change inside the grid the owner must
 * call draw_cell or draw_all_cells, because nothing here watches it. The grid and the picture list
 * are held by address, so both must outlive the object.
 */
#include "field_picture.h"

#include <algorithm>
#include <cstring>

namespace mazeplot {

FieldPicture::FieldPicture(const LevelGrid& grid, const ImageList& pictures, bool borders)
    : grid_(&grid),
      pictures_(pictures),
      borders_(borders),
      image_(kFieldWidth, kFieldHeight, QImage::Format_RGB32) {
    draw_all_cells();
}

void FieldPicture::set_grid(const LevelGrid& grid) {
    grid_ = &grid;
    draw_all_cells();
}

void FieldPicture::set_borders(bool on) {
    borders_ = on;
    draw_all_cells();
}

void FieldPicture::draw_all_cells() {
    for (int index = 1; index <= kCellCount; ++index) {
        draw_cell(index);
    }
}

QRect FieldPicture::cell_rect(int index) {
    // Window pixels include the status line's strip and the image does not; taking off cell 1's
    // corner, (0, 16), turns one into the other.
    const int first = 1;
    return QRect(cell_left(index) - cell_left(first), cell_top(index) - cell_top(first), kCellSize,
                 kCellSize);
}

void FieldPicture::draw_cell(int index) {
    // Row by row copies: a painter per cell would cost more than the copy itself. The lines are
    // found from the first one, so that the image is asked once per cell, not once per line.
    const QImage& picture = pictures_.picture(grid_->cell_kind(index));
    const QRect cell = cell_rect(index);
    const auto row_bytes = static_cast<std::size_t>(kCellSize) * sizeof(QRgb);
    const qsizetype target_stride = image_.bytesPerLine();
    const qsizetype source_stride = picture.bytesPerLine();
    // bits() first detaches an image whose data is shared, so a QImage copied earlier from image()
    // keeps its old pixels.
    uchar* const first_target = image_.bits() + cell.top() * target_stride;
    const uchar* const first_source = picture.constBits();
    for (int line = 0; line < kCellSize; ++line) {
        auto* target = reinterpret_cast<QRgb*>(first_target + line * target_stride) + cell.left();
        std::memcpy(target, first_source + line * source_stride, row_bytes);
        if (borders_) {
            const QRgb black = qRgb(0, 0, 0);
            if (line == 0 || line == kCellSize - 1) {
                std::fill(target, target + kCellSize, black);
            }
            target[0] = black;
            target[kCellSize - 1] = black;
        }
    }
}

QImage render_field(const LevelGrid& grid, bool borders) {
    const ImageList pictures;
    return FieldPicture(grid, pictures, borders).image();
}

}  // namespace mazeplot
