/*
 * Tallies a field in one walk over its cells, adding the result of each comparison as 0 or 1.
 */
#include "kind_counts.h"

namespace mazeplot {

KindCounts count_kinds(const LevelGrid& grid) {
    KindCounts counts;
    for (int index = 1; index <= kCellCount; ++index) {
        const Kind kind = grid.cell_kind(index);
        counts.apples += kind == Kind::Apple;
        counts.mines += kind == Kind::Mine;
        counts.stones += kind == Kind::Stone;
    }
    return counts;
}

}  // namespace mazeplot
