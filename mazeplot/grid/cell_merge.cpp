/*
 * Merges by starting from `ours`, so the loop acts only where `theirs` brings a change of its own.
 */
#include "cell_merge.h"

namespace mazeplot {

CellMerge merge_cells(const Cells& base, const Cells& ours, const Cells& theirs) {
    CellMerge merge;
    merge.cells = ours;
    for (int index = 1; index <= kCellCount; ++index) {
        const auto i = static_cast<std::size_t>(index);
        if (theirs[i] == base[i] || theirs[i] == ours[i]) continue;
        if (ours[i] == base[i]) {
            merge.cells[i] = theirs[i];
            continue;
        }
        // Base Empty, ours Apple, theirs Mine: the cell stays Apple.
        merge.conflicts.push_back({index, ours[i], theirs[i]});
    }
    return merge;
}

}  // namespace mazeplot
