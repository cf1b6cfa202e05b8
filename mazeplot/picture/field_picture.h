// The field drawn into one image: every cell's picture at its place, with Grid's single-line
// borders when they are on. The field view shows this image and the command line saves it.
#pragma once

#include <QImage>
#include <QRect>

#include "field_geometry.h"
#include "image_list.h"
#include "level_grid.h"

namespace mazeplot {

class FieldPicture {
  public:
    // Draws every cell of `grid` with `pictures`, with Grid's borders when `borders` is set.
    FieldPicture(const LevelGrid& grid, const ImageList& pictures, bool borders = false);

    // Shows the cells of `grid` from now on, drawn afresh.
    void set_grid(const LevelGrid& grid);

    // Gives every cell a single-line border, or takes it away, and draws the field afresh.
    void set_borders(bool on);
    bool borders() const { return borders_; }

    // Draws one cell afresh from the grid's kind.
    void draw_cell(int index);
    // Draws all 1,160 cells afresh.
    void draw_all_cells();

    // The field as drawn: 640 x 464, RGB32, cell 1 at the top-left corner.
    const QImage& image() const { return image_; }

    // Where cell `index` lies in the image.
    static QRect cell_rect(int index);

  private:
    const LevelGrid* grid_;
    const ImageList& pictures_;
    bool borders_ = false;
    QImage image_;
};

// The whole field of `grid` as the field view shows it, with or without Grid's borders.
QImage render_field(const LevelGrid& grid, bool borders);

}  // namespace mazeplot
