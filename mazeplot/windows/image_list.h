// The five 16 x 16 cell pictures, read once from the program's resources.
#pragma once

#include <QPixmap>
#include <array>

#include "level_grid.h"

namespace mazeplot {

class ImageList {
  public:
    // Loads "tile", "stone", "head", "apple" and "mine".
    ImageList();

    // The picture a cell of `kind` shows, chosen by the kind's picture key.
    const QPixmap& picture(Kind kind) const;

  private:
    std::array<QPixmap, 5> pictures_;
};

}  // namespace mazeplot
