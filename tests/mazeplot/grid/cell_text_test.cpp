/*
 * Pins down the text drawing of a field, 29 lines of 40 characters with one character per cell,
 * and the layout that sets two fields next to each other with marks under a row that differs.
 */
#include "cell_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "level_grid.h"

namespace mazeplot {
namespace {

// getline drops each newline and adds no empty line after a final one, so the last newline needs
// its own check.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// One cell of each kind at the field's corners and inside it, each at its row and column.
TEST(FieldText, EachCellAtItsRowAndColumn) {
    LevelGrid grid;
    grid.place_kind(cell_index(1, 0), Kind::Apple);
    grid.place_kind(cell_index(1, 39), Kind::Mine);
    grid.place_kind(cell_index(6, 5), Kind::Stone);
    grid.place_kind(cell_index(29, 39), Kind::Apple);
    const std::string text = field_text(grid.cells());
    ASSERT_EQ(text.back(), '\n');
    const std::vector<std::string> lines = lines_of(text);
    ASSERT_EQ(lines.size(), 29u);
    for (const std::string& line : lines) ASSERT_EQ(line.size(), 40u);
    EXPECT_EQ(lines[0], "a......................................m");
    EXPECT_EQ(lines[5], ".....#..................................");
    // The head is drawn without being placed: a new grid already holds it at row 12, column 0.
    EXPECT_EQ(lines[11], "@.......................................");
    EXPECT_EQ(lines[28], ".......................................a");
}

TEST(FieldText, SideBySideMarksTheChangedCellsOfTheRightField) {
    LevelGrid left;
    LevelGrid right;
    right.place_kind(cell_index(3, 0), Kind::Apple);
    right.place_kind(cell_index(3, 7), Kind::Mine);
    const std::vector<std::string> lines =
        lines_of(fields_side_by_side(left.cells(), right.cells()));
    // One line of marks under the one row that differs.
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines[2], std::string(40, '.') + "   a......m" + std::string(32, '.'));
    // The right field starts after 40 cells and 3 blanks, so column 7 is marked at offset 43 + 7 =
    // 50.
    EXPECT_EQ(lines[3], std::string(43, ' ') + "^      ^");
    // The marks line pushes later rows down by one, so row 12 is at 12 here, not 11.
    EXPECT_EQ(lines[12], "@" + std::string(39, '.') + "   @" + std::string(39, '.'));
}

}  // namespace
}  // namespace mazeplot
