// The five 16 x 16 cell pictures, made once from the XPM pictures compiled into the program.
#pragma once

#include <QImage>
#include <array>

#include "level_grid.h"

namespace mazeplot {

class ImageList {
  public:
    // Loads "tile", "stone", "head", "apple" and "mine".
    ImageList();

    // The picture a cell of `kind` shows, chosen by the kind's picture key: 16 x 16, RGB32.
    const QImage& picture(Kind kind) const;

  private:
    std::array<QImage, 5> pictures_;
};

// The five pictures side by side in the image list's order ("tile", "stone", "head", "apple",
// "mine"): 80 x 16, RGB32, the picture of a Tiled tileset of the cells.
QImage picture_strip(const ImageList& pictures);

}  // namespace mazeplot
