// How many cells of each kind a field holds.
#pragma once

#include "level_grid.h"

namespace mazeplot {

struct KindCounts {
    int apples = 0;
    int mines = 0;
    int stones = 0;
};

// The apples, mines and stones of the field; the head and empty cells count in none.
KindCounts count_kinds(const LevelGrid& grid);

}  // namespace mazeplot
