/*
 * Checks a three-way merge of two edited fields against their common base. A side that differs
 * from the base wins, and where both differ from it and from each other, our kind stays and a
 * conflict records both. The parameterized test varies a single cell through these cases; the
 * other spreads edits over several cells.
 */
#include "cell_merge.h"

#include <gtest/gtest.h>

#include <ostream>

#include "level_grid.h"

namespace mazeplot {
namespace {

// Rows count from 1, columns from 0 and cells from 1, forty to a row: 3 * 40 + 4 + 1 = 125.
constexpr int kCell = 125;  // row 4, column 4

// One cell's kind in the base and on each side, and what the merge makes of it.
struct OneCell {
    const char* name;
    Kind base;
    Kind ours;
    Kind theirs;
    Kind merged;
    bool conflict;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in OneCell's namespace;
// without it a failing case would print as raw bytes.
void PrintTo(const OneCell& c, std::ostream* out) { *out << c.name; }

class MergeOneCell : public ::testing::TestWithParam<OneCell> {};

TEST_P(MergeOneCell, TakesTheChangedSide) {
    const OneCell& c = GetParam();
    Cells base = LevelGrid().cells();
    Cells ours = base;
    Cells theirs = base;
    base[kCell] = c.base;
    ours[kCell] = c.ours;
    theirs[kCell] = c.theirs;
    const CellMerge merge = merge_cells(base, ours, theirs);
    Cells expected = LevelGrid().cells();
    expected[kCell] = c.merged;
    // Comparing whole fields also shows that no cell other than kCell was disturbed.
    EXPECT_EQ(merge.cells, expected);
    if (!c.conflict) {
        EXPECT_TRUE(merge.conflicts.empty());
        return;
    }
    ASSERT_EQ(merge.conflicts.size(), 1u);
    EXPECT_EQ(merge.conflicts[0].index, kCell);
    EXPECT_EQ(merge.conflicts[0].ours, c.ours);
    EXPECT_EQ(merge.conflicts[0].theirs, c.theirs);
}

// Erasing counts as a change like any other: in the last case ours is Empty and theirs Stone over
// an Apple, so the cell ends Empty with a conflict.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeOneCell,
    ::testing::Values(
        OneCell{"Unchanged", Kind::Stone, Kind::Stone, Kind::Stone, Kind::Stone, false},
        OneCell{"OursOnly", Kind::Empty, Kind::Apple, Kind::Empty, Kind::Apple, false},
        OneCell{"TheirsOnly", Kind::Empty, Kind::Empty, Kind::Mine, Kind::Mine, false},
        OneCell{"TheirsErased", Kind::Stone, Kind::Stone, Kind::Empty, Kind::Empty, false},
        OneCell{"BothTheSame", Kind::Empty, Kind::Mine, Kind::Mine, Kind::Mine, false},
        OneCell{"BothDifferent", Kind::Empty, Kind::Apple, Kind::Mine, Kind::Apple, true},
        OneCell{"OursErasedTheirsChanged", Kind::Apple, Kind::Empty, Kind::Stone, Kind::Empty,
                true}));

// Changes on both sides to different cells of one row all arrive, the conflicts in cell order.
TEST(MergeCells, DifferentCellsOfOneRowAndConflictsInOrder) {
    const Cells base = LevelGrid().cells();
    Cells ours = base;
    Cells theirs = base;
    ours[cell_index(6, 1)] = Kind::Apple;
    theirs[cell_index(6, 2)] = Kind::Mine;
    // This conflict is cell 351 and the one set up below is cell 44, yet 44 must be listed first.
    ours[cell_index(9, 30)] = Kind::Apple;
    theirs[cell_index(9, 30)] = Kind::Stone;
    ours[cell_index(2, 3)] = Kind::Mine;
    theirs[cell_index(2, 3)] = Kind::Apple;
    const CellMerge merge = merge_cells(base, ours, theirs);
    EXPECT_EQ(merge.cells[static_cast<std::size_t>(cell_index(6, 1))], Kind::Apple);
    EXPECT_EQ(merge.cells[static_cast<std::size_t>(cell_index(6, 2))], Kind::Mine);
    ASSERT_EQ(merge.conflicts.size(), 2u);
    EXPECT_EQ(merge.conflicts[0].index, cell_index(2, 3));
    EXPECT_EQ(merge.conflicts[1].index, cell_index(9, 30));
    EXPECT_EQ(merge.cells[static_cast<std::size_t>(cell_index(9, 30))], Kind::Apple);
}

}  // namespace
}  // namespace mazeplot
