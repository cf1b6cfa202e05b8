// Three versions of one field joined cell by cell, as a merge of two authors' changes needs.
#pragma once

#include <vector>

#include "cell_text.h"

namespace mazeplot {

// A cell that both sides changed from the base, each to another kind.
struct CellConflict {
    int index = 0;
    Kind ours = Kind::Empty;
    Kind theirs = Kind::Empty;
};

struct CellMerge {
    // Each cell as the side that changed it left it; a conflicting cell as ours has it.
    Cells cells{};
    // The conflicting cells in cell order.
    std::vector<CellConflict> conflicts;
};

// Joins `ours` and `theirs`, both changed from `base`: a cell changed on one side only takes
// that side's kind, a cell both changed to the same kind takes it, and a cell both changed to
// different kinds is a conflict.
CellMerge merge_cells(const Cells& base, const Cells& ours, const Cells& theirs);

}  // namespace mazeplot
