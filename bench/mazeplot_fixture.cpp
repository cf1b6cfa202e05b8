/*
 * Lays a repeating seven-cell cycle of kinds over the grid, passing over the head cell; cells
 * whose turn is Empty keep what they held.
 */
#include "mazeplot_fixture.h"

namespace bench {

void paint_mixed_field(mazeplot::LevelGrid& grid) {
    using mazeplot::Kind;
    const Kind cycle[] = {Kind::Empty, Kind::Apple, Kind::Mine, Kind::Stone,
                          Kind::Empty, Kind::Apple, Kind::Empty};
    for (int cell = 1; cell <= mazeplot::kCellCount; ++cell) {
        const Kind kind = cycle[cell % 7];
        if (cell != mazeplot::kHeadCell && kind != Kind::Empty) grid.place_kind(cell, kind);
    }
}

}  // namespace bench
