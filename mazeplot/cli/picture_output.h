// The pictures of the command line drawn with Qt Gui, as the module mazeplot-pictures.so hands
// them out.
#pragma once

#include <QImage>
#include <vector>

#include "picture_commands.h"

namespace mazeplot {

// The pictures drawn from the field's own drawing, encoded for their outputs.
const PictureModule& drawn_pictures();

// The frame --diff draws around a changed cell, inside the cell's 16 x 16 pixels.
constexpr QRgb kFrameColour = 0xFFFF00FF;
constexpr int kFrameWidth = 2;

// The field of `grid` without borders, each cell of `framed` framed.
QImage framed_field(const LevelGrid& grid, const std::vector<int>& framed);

}  // namespace mazeplot
