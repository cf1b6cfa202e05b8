/*
 * Checks the level code text that is written for a LevelGrid, to the character and, where nasm is
 * installed, to the assembled bit. The text is a label, 29 row lines for the apple layer, an empty
 * line, 29 for the mine layer and a closing comment line. A stone sets its digit in both layers
 * and the head in neither. The tests go from single digits and row lines to the whole text, then
 * to the stepwise writer, whose pieces must join up to that same text.
 */
#include "level_code_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "test_fields.h"

namespace mazeplot {
namespace {

using testing::fill_randomly;

// 54 characters without the line end: five up to the second TAB of the prefix's end, then five
// groups of eight digits and a "b", with four commas between them.
const std::string kZeroRow = "\t\tDB\t00000000b,00000000b,00000000b,00000000b,00000000b";

TEST(LevelCodeWriter, EmptyFieldWithDefaultLabelToTheCharacter) {
    const LevelGrid grid;
    std::string expected = "LEVEL_";
    for (int layer = 0; layer < 2; ++layer) {
        if (layer == 1) {
            expected += "\r\n";
        }
        for (int row = 0; row < 29; ++row) {
            expected += kZeroRow + "\r\n";
        }
    }
    expected += ";" + std::string(73, '|') + "\r\n";
    const std::string code = level_code(grid, "LEVEL_");
    // 6 for the label, 58 row lines of 56 with their line ends, 2 for the empty line and 76 for
    // the closing line make 3,332.
    EXPECT_EQ(code.size(), 3332u);
    EXPECT_EQ(code, expected);
    EXPECT_EQ(code.substr(0, 62), "LEVEL_" + kZeroRow + "\r\n");
}

TEST(LevelCodeWriter, ClosingLine) {
    EXPECT_EQ(closing_line(), ";" + std::string(73, '|') + "\r\n");
    EXPECT_EQ(closing_line().size(), 76u);
}

TEST(LevelCodeWriter, EveryKindsDigitInBothLayers) {
    struct Row {
        Kind cell;
        char apple, mine;
    };
    const Row rows[] = {{Kind::Empty, '0', '0'},
                        {Kind::Apple, '1', '0'},
                        {Kind::Mine, '0', '1'},
                        {Kind::Stone, '1', '1'},
                        {Kind::Head, '0', '0'}};
    for (const Row& r : rows) {
        EXPECT_EQ(layer_digit(r.cell, Kind::Apple), r.apple) << kind_text(r.cell);
        EXPECT_EQ(layer_digit(r.cell, Kind::Mine), r.mine) << kind_text(r.cell);
    }
    // The head cell as written: first digit of row line 12, in both layers.
    const LevelGrid grid;
    // Index 5 is the first digit, behind two TABs, "DB" and a TAB.
    EXPECT_EQ(row_line(grid, Kind::Apple, 12)[5], '0');
    EXPECT_EQ(row_line(grid, Kind::Mine, 12)[5], '0');
}

// Where a single object shows up: the row line and the character within it (0-based).
struct Placement {
    int cell;
    Kind kind;
    int row;
    std::size_t column;
};

void PrintTo(const Placement& p, std::ostream* out) {
    *out << kind_text(p.kind) << " on cell " << p.cell;
}

class DigitPlace : public ::testing::TestWithParam<Placement> {};

// Compares each row of both layers in full, so a digit set in a wrong row or layer fails as surely
// as a missing one. Which layers show the object is taken from layer_digit, whose own results
// EveryKindsDigitInBothLayers pins down.
TEST_P(DigitPlace, OneObjectSetsOneDigit) {
    const Placement p = GetParam();
    LevelGrid grid;
    grid.place_kind(p.cell, p.kind);
    for (Kind layer : {Kind::Apple, Kind::Mine}) {
        for (int row = 1; row <= kRows; ++row) {
            std::string expected = kZeroRow;
            if (row == p.row && layer_digit(p.kind, layer) == '1') {
                expected[p.column] = '1';
            }
            EXPECT_EQ(row_line(grid, layer, row), expected)
                << "layer " << kind_text(layer) << ", row " << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, DigitPlace,
                         ::testing::Values(Placement{1, Kind::Apple, 1, 5},      // first digit
                                           Placement{8, Kind::Mine, 1, 12},      // end of group 1
                                           Placement{9, Kind::Stone, 1, 15},     // start of group 2
                                           Placement{40, Kind::Stone, 1, 52},    // last of row 1
                                           Placement{41, Kind::Apple, 2, 5},     // next row
                                           Placement{442, Kind::Mine, 12, 6},    // after the head
                                           Placement{1160, Kind::Stone, 29, 52}  // last digit
                                           ));

TEST(LevelCodeWriter, WorkedExampleTopCorners) {
    LevelGrid grid;
    grid.place_kind(1, Kind::Apple);
    grid.place_kind(40, Kind::Stone);
    EXPECT_EQ(row_line(grid, Kind::Apple, 1),
              "\t\tDB\t10000000b,00000000b,00000000b,00000000b,00000001b");
    EXPECT_EQ(row_line(grid, Kind::Mine, 1),
              "\t\tDB\t00000000b,00000000b,00000000b,00000000b,00000001b");
}

// The writer puts the label in front as it is, with no check, trimming or separator: blanks, TABs
// and "db" come through, though the reader would not give all of these back. The rest of the text
// does not depend on the label, so its length is 3,326 plus that of the label.
TEST(LevelCodeWriter, LabelIsCopiedExactly) {
    const std::string labels[] = {"LEVEL_", "", "LEVEL_10", "my level 7", " \tx\t", "db"};
    std::mt19937 random(7);
    LevelGrid grid;
    fill_randomly(grid, random);
    const std::string body = level_code(grid, "");
    EXPECT_EQ(body.substr(0, 5), "\t\tDB\t") << "an empty label starts with the row line";
    for (const std::string& label : labels) {
        const std::string code = level_code(grid, label);
        EXPECT_EQ(code.size(), 3326 + label.size());
        EXPECT_EQ(code, label + body) << "label [" << label << "]";
    }
}

TEST(LevelCodeWriter, EveryRowLineHasItsShape) {
    std::mt19937 random(11);
    LevelGrid grid;
    fill_randomly(grid, random);
    const std::string code = level_code(grid, "");
    std::size_t begin = 0;
    for (int line = 0; line < 2 * kRows + 2; ++line) {
        const std::size_t end = code.find("\r\n", begin);
        ASSERT_NE(end, std::string::npos);
        const std::string text = code.substr(begin, end - begin);
        if (line == kRows) {
            EXPECT_EQ(text, "") << "the empty line between the layers";
        } else if (line == 2 * kRows + 1) {
            EXPECT_EQ(text, ";" + std::string(73, '|'));
        } else {
            ASSERT_EQ(text.size() + 2, 56u) << "line " << line;
            EXPECT_EQ(text.substr(0, 5), "\t\tDB\t");
            for (int g = 0; g < kGroupsPerRow; ++g) {
                const std::string group = text.substr(5 + 10 * g, 9);
                // The first character other than 0 and 1 must be at index 8, which proves eight
                // digits before the "b".
                EXPECT_EQ(group.find_first_not_of("01"), 8u) << "line " << line;
                EXPECT_EQ(group[8], 'b');
                if (g < kGroupsPerRow - 1) {
                    EXPECT_EQ(text[5 + 10 * g + 9], ',');
                }
            }
        }
        begin = end + 2;
    }
    EXPECT_EQ(begin, code.size()) << "nothing follows the closing line";
}

// The writer's steps as the generator drives them: one row line per step with what follows
// it, the cells of a row read when that row is written, nothing once the code is whole.
TEST(LevelCodeWriter, StepsHandOutOneRowLineEach) {
    LevelGrid grid;
    LevelCodeWriter writer(grid, "LEVEL_");
    EXPECT_EQ(writer.text(), "LEVEL_") << "the label opens the text before any row";
    EXPECT_EQ(writer.lines_left(), kGenerateSteps);
    std::vector<std::string> pieces;
    while (writer.lines_left() > 0) {
        const int left = writer.lines_left();
        if (left == kGenerateSteps - 1) {
            // After row 1 of the apple layer: row 1 is written, the rows below are not.
            grid.place_kind(3, Kind::Stone);
            // The row counts from 1 and the column from 0, so this is the first cell of row 2,
            // whose digit then opens the second piece.
            grid.place_kind(cell_index(2, 0), Kind::Apple);
        }
        pieces.emplace_back(writer.next_line());
        EXPECT_EQ(writer.lines_left(), left - 1);
    }
    EXPECT_EQ(writer.next_line(), "") << "no line after the last";
    ASSERT_EQ(pieces.size(), 58u);
    EXPECT_EQ(pieces[0], kZeroRow + "\r\n");
    EXPECT_EQ(pieces[1], "\t\tDB\t10000000b,00000000b,00000000b,00000000b,00000000b\r\n");
    EXPECT_EQ(pieces[28], kZeroRow + "\r\n\r\n") << "the empty line follows the apple layer";
    EXPECT_EQ(pieces[29], "\t\tDB\t00100000b,00000000b,00000000b,00000000b,00000000b\r\n");
    EXPECT_EQ(pieces[57], kZeroRow + "\r\n;" + std::string(73, '|') + "\r\n");
    std::string joined = "LEVEL_";
    for (const std::string& piece : pieces) {
        joined += piece;
    }
    EXPECT_EQ(writer.text(), joined);
}

// Assembles `source` with nasm; false when nasm fails.
bool assemble(const std::string& source, std::vector<unsigned char>& bytes) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("mazeplot_writer_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto asm_path = dir / "level.asm";
    const auto bin_path = dir / "level.bin";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before nasm opens it. Binary mode keeps the line ends as written.
    std::ofstream(asm_path, std::ios::binary) << source;
    const std::string command =
        "nasm -f bin -o '" + bin_path.string() + "' '" + asm_path.string() + "' 2>&1";
    const bool ok = std::system(command.c_str()) == 0;
    std::ifstream in(bin_path, std::ios::binary);
    // If nasm left no output, the stream fails to open and the bytes come out empty. They must be
    // read before the directory is removed below.
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove_all(dir);
    return ok;
}

TEST(LevelCodeWriter, NasmAssemblesTheBitsOfThePaintedCells) {
    // The shell's own lookup returns non-zero when nasm is not on the path, and the test is then
    // skipped instead of failing.
    if (std::system("command -v nasm >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "nasm is not installed";
    }
    std::mt19937 random(2024);
    for (const char* label : {"LEVEL_", "", "LEVEL_7"}) {
        LevelGrid grid;
        fill_randomly(grid, random);
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(assemble(level_code(grid, label), bytes)) << "label [" << label << "]";
        // 58 rows of five bytes each; the label, the empty line and the closing comment add none.
        // The mine layer therefore begins at byte 145.
        ASSERT_EQ(bytes.size(), 290u);
        for (int i = 1; i <= kCellCount; ++i) {
            // Cell 442, for example, has 441 cells before it: byte 55, bit 7 - 1 = 6, and byte 200
            // in the mine layer.
            const int byte = (i - 1) / 8;
            const int bit = 7 - (i - 1) % 8;  // the leftmost cell is the most significant bit
            const bool apple = (bytes[byte] >> bit) & 1;
            const bool mine = (bytes[145 + byte] >> bit) & 1;
            const Kind kind = grid.cell_kind(i);
            ASSERT_EQ(apple, kind == Kind::Apple || kind == Kind::Stone) << "cell " << i;
            ASSERT_EQ(mine, kind == Kind::Mine || kind == Kind::Stone) << "cell " << i;
        }
    }
}

}  // namespace
}  // namespace mazeplot
