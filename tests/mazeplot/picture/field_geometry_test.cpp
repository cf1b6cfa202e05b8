/*
 * Checks the mapping between cell numbers and window pixels in both directions. Cells count from
 * 1, row by row, 40 to a row; they are 16 pixels square and start below a strip 16 pixels high.
 * One table goes from a cell to its edges and back, a loop sends each cell's middle pixel back to
 * its cell, and a second table tries pixels on and beyond the field's borders, where the answer is
 * 0.
 */
#include "field_geometry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace mazeplot {
namespace {

struct Position {
    int index, left, top;
};

void PrintTo(const Position& p, std::ostream* out) { *out << "cell " << p.index; }

class CellPixels : public ::testing::TestWithParam<Position> {};

TEST_P(CellPixels, EdgesAndTheCellUnderThem) {
    const Position p = GetParam();
    EXPECT_EQ(cell_left(p.index), p.left);
    EXPECT_EQ(cell_top(p.index), p.top);
    EXPECT_EQ(cell_at(p.left, p.top), p.index);
    // The last pixel still inside the cell: for cell 442 at (16, 192) it is (31, 207).
    EXPECT_EQ(cell_at(p.left + kCellSize - 1, p.top + kCellSize - 1), p.index);
}

// Cell 1160 has 28 rows above it and 39 cells to its left: left is 39 * 16 = 624 and top is 16 +
// 28 * 16 = 464.
INSTANTIATE_TEST_SUITE_P(Corners, CellPixels,
                         ::testing::Values(Position{1, 0, 16}, Position{40, 624, 16},
                                           Position{41, 0, 32}, Position{441, 0, 192},
                                           Position{442, 16, 192}, Position{1160, 624, 464}),
                         [](const ::testing::TestParamInfo<Position>& case_info) {
                             return "Cell" + std::to_string(case_info.param.index);
                         });

TEST(CellPixels, EveryCellMapsBackToItself) {
    for (int i = 1; i <= kCellCount; ++i) {
        ASSERT_EQ(cell_at(cell_left(i) + 8, cell_top(i) + 8), i);
    }
}

struct Pixel {
    int x, y, cell;
};

void PrintTo(const Pixel& p, std::ostream* out) { *out << "pixel (" << p.x << ", " << p.y << ")"; }

class PixelToCell : public ::testing::TestWithParam<Pixel> {};

TEST_P(PixelToCell, FieldEdges) {
    const Pixel p = GetParam();
    EXPECT_EQ(cell_at(p.x, p.y), p.cell) << "pixel (" << p.x << ", " << p.y << ")";
}

// Plain division would go wrong here: (15 - 16) / 16 and -1 / 16 both round to 0, and x = 640
// would run on into cell 41.
INSTANTIATE_TEST_SUITE_P(Edges, PixelToCell,
                         ::testing::Values(Pixel{0, 15, 0},  // the status line strip
                                           Pixel{0, 0, 0}, Pixel{0, 16, 1}, Pixel{15, 16, 1},
                                           Pixel{16, 16, 2}, Pixel{0, 31, 1}, Pixel{0, 32, 41},
                                           Pixel{639, 16, 40}, Pixel{640, 16, 0}, Pixel{-1, 16, 0},
                                           Pixel{639, 479, 1160}, Pixel{0, 480, 0},
                                           Pixel{700, 300, 0}, Pixel{0, -5, 0}),
                         [](const ::testing::TestParamInfo<Pixel>& case_info) {
                             // Numbered, since a test name cannot hold the minus sign of a
                             // coordinate.
                             return "Pixel" + std::to_string(case_info.index);
                         });

}  // namespace
}  // namespace mazeplot
