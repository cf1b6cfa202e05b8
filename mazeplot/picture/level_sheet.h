// Many levels on one picture, in rows, each field with its label under it: a look at a whole
// game at once.
#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "level_grid.h"

namespace mazeplot {

constexpr int kSheetColumns = 8;  // fields in a row of the sheet
constexpr int kSheetScale = 2;    // each field is drawn at half its size
constexpr int kSheetGap = 8;      // pixels around and between the fields

// One field of a sheet and the label shown under it.
struct SheetLevel {
    const LevelGrid* grid = nullptr;
    std::string label;
};

// The sheet of `levels`, in order, row by row; a null image when it would be too large to
// make (more pixels than one picture may hold).
QImage render_sheet(const std::vector<SheetLevel>& levels);

}  // namespace mazeplot
