// Where the cells lie in pixels: the field's place in the main window, the picture and the view.
#pragma once

#include "level_grid.h"

namespace mazeplot {

constexpr int kCellSize = 16;                      // pixels
constexpr int kFieldTop = kCellSize;               // the status line takes the strip above row 1
constexpr int kFieldWidth = kColumns * kCellSize;  // 640
constexpr int kFieldHeight = kRows * kCellSize;    // 464

// Left edge of a cell in pixels of the main window's client area: column * 16.
int cell_left(int index);
// Top edge of a cell in pixels of the main window's client area: row * 16.
int cell_top(int index);
// The cell under a client-area pixel, or 0 when the pixel lies on no cell (the field covers
// x 0..639 and y 16..479).
int cell_at(int x, int y);

}  // namespace mazeplot
