// Fields and labels shared by the level code tests.
#pragma once

#include <random>
#include <string>

#include "level_grid.h"

namespace mazeplot::testing {

// Gives every cell but the head a random kind.
inline void fill_randomly(LevelGrid& grid, std::mt19937& random) {
    const Kind kinds[] = {Kind::Empty, Kind::Apple, Kind::Mine, Kind::Stone};
    std::uniform_int_distribution<int> pick(0, 3);
    for (int i = 1; i <= kCellCount; ++i) {
        if (i != kHeadCell) {
            grid.place_kind(i, kinds[pick(random)]);
        }
    }
}

}  // namespace mazeplot::testing
