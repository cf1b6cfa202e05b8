/*
 * Checks the text shown for a cell, built from its index and the word for its kind, and the number
 * padding that keeps its columns aligned.
 */
#include "status_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "level_grid.h"

namespace mazeplot {
namespace {

struct Line {
    const char* name;
    int index;
    const char* kind;
    const char* expected;
};

void PrintTo(const Line& l, std::ostream* out) { *out << l.name; }

class StatusLineCase : public ::testing::TestWithParam<Line> {};

TEST_P(StatusLineCase, WrittenOut) {
    const Line& l = GetParam();
    EXPECT_EQ(status_line(l.index, l.kind), l.expected);
}

// Column and row are padded to two places and the index to three. Cell 100 is column 19 of row 3,
// as 2 * 40 + 19 + 1 = 100. From 1000 on the index takes four places and moves the tag one to the
// right.
INSTANTIATE_TEST_SUITE_P(
    Cells, StatusLineCase,
    ::testing::Values(
        Line{"FirstCell", 1, "", "x:  0  y:  1      VB ID:   1   tag: "},
        Line{"EndOfFirstRow", 40, "stone", "x: 39  y:  1      VB ID:  40   tag: stone"},
        Line{"StartOfSecondRow", 41, "apple", "x:  0  y:  2      VB ID:  41   tag: apple"},
        Line{"TwoDigitColumn", 52, "", "x: 11  y:  2      VB ID:  52   tag: "},
        Line{"ThreeDigitIndex", 100, "mine", "x: 19  y:  3      VB ID: 100   tag: mine"},
        Line{"Head", kHeadCell, "head", "x:  0  y: 12      VB ID: 441   tag: head"},
        Line{"BesideTheHead", 442, "", "x:  1  y: 12      VB ID: 442   tag: "},
        Line{"FourDigitIndex", 1000, "", "x: 39  y: 25      VB ID: 1000   tag: "},
        Line{"LastCell", kCellCount, "", "x: 39  y: 29      VB ID: 1160   tag: "}),
    [](const ::testing::TestParamInfo<Line>& case_info) {
        return std::string(case_info.param.name);
    });

TEST(AddB, PadsToTheMinimumLengthOnly) {
    struct Row {
        int num, min_len;
        const char* expected;
    };
    // Spaces go in front and a minus sign counts towards the length, so -5 at 3 becomes " -5".
    // Longer numbers are not cut, and a minimum of zero or less adds nothing.
    const Row rows[] = {{0, 2, " 0"},      {7, 3, "  7"},        {39, 2, "39"},
                        {1160, 3, "1160"}, {-5, 3, " -5"},       {12, 0, "12"},
                        {12, -4, "12"},    {32767, 6, " 32767"}, {-32768, 2, "-32768"}};
    for (const Row& r : rows) {
        EXPECT_EQ(addB(r.num, r.min_len), r.expected) << r.num << ", " << r.min_len;
    }
}

}  // namespace
}  // namespace mazeplot
