/*
 * Checks the table rows proposed for colours that a picture uses and the table has no text for.
 * MissingColours gathers such colours from the pixels, rows_for_missing gives them values, and
 * added_rows_lines prints new rows for a reader. Values come either from counting on past the
 * largest number in the table or from the row of the nearest colour. A request that cannot be met
 * in full comes back with a refusal and no rows.
 */
#include "missing_rows.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "missing_colours.h"

namespace pixdeck {
namespace {

constexpr ColourValue kWhite = 16777215;
constexpr ColourValue kRed = 255;
constexpr ColourValue kGreen = 65280;
constexpr ColourValue kBlue = 16711680;

struct NextFreeCase {
    const char* name;
    std::vector<TableRow> table;
    // Text and not an integer, as the answer may need more than 64 bits: 18446744073709551615 is
    // followed by 18446744073709551616.
    std::string next;
};

void PrintTo(const NextFreeCase& c, std::ostream* os) { *os << c.name; }

// The next free number counts only values that are whole numbers, however long, and the
// largest of them wherever it stands.
const NextFreeCase kNextFree[] = {
    {"empty_table_starts_at_zero", {}, "0"},
    {"largest_not_last", {{"0", "7"}, {"1", "3"}}, "8"},
    {"texts_that_are_no_whole_number_are_passed_over",
     {{"0", "12a"}, {"1", "-40"}, {"2", " 9"}, {"3", "0x30"}, {"4", "5"}, {"5", ""}},
     "6"},
    {"only_texts_that_are_no_number", {{"0", "wall"}, {"1", "1.5"}}, "0"},
    {"leading_zeros_read_as_the_number", {{"0", "010"}, {"1", "9"}}, "11"},
    {"carry_past_the_last_digit", {{"0", "99"}}, "100"},
    {"larger_than_any_machine_integer", {{"0", "18446744073709551615"}}, "18446744073709551616"},
    {"a_colour_code_is_no_value", {{"5000000", "1"}}, "2"},
};

class NextFreeValue : public testing::TestWithParam<NextFreeCase> {};

// The text 010 is ten and not octal eight, so beside 9 the next value is 11. A minus sign, a
// leading blank or a hex prefix makes a text no number.
TEST_P(NextFreeValue, IsOneMoreThanTheLargestWholeNumber) {
    EXPECT_EQ(next_free_value(ColourTable(GetParam().table)), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(Cases, NextFreeValue, testing::ValuesIn(kNextFree),
                         [](const auto& test) { return std::string(test.param.name); });

// The colours a picture lacks in the order Make Bin meets them, each once: the order of the
// rows added.
TEST(MissingRows, ComeInTheOrderThePixelsFirstShowThem) {
    PicturePixels pixels(kWhite);
    // The order of these calls has no part in the result. Reading row by row, green at (0, 0)
    // comes first, then red at (3, 0), then blue at (9, 0); the red at (2, 1) and the blue at (4,
    // 4) add nothing new.
    pixels.set(9, 0, kBlue);
    pixels.set(2, 1, kRed);
    pixels.set(0, 0, kGreen);
    pixels.set(3, 0, kRed);
    pixels.set(4, 4, kBlue);
    const ColourTable table({{"16777215", "a"}, {"16711680", ""}, {"4", "2"}});
    MissingColours missing;
    missing.collect(pixels, 0, 0, table);
    // The largest number in the table is 2, so the three new rows count on with 3, 4 and 5; the
    // white row's text is no number.
    const MissingRows added = rows_for_missing(missing.values(), table, NewValues::NextFree);
    ASSERT_TRUE(added.ok()) << added.refusal;
    // The blue row has no value, so blue is missing as Make Bin finds it.
    const std::vector<TableRow> expected = {{"65280", "3"}, {"255", "4"}, {"16711680", "5"}};
    EXPECT_EQ(added.rows, expected);
}

struct NearestCase {
    const char* name;
    std::vector<TableRow> table;
    ColourValue colour;
    std::string value;
};

void PrintTo(const NearestCase& c, std::ostream* os) { *os << c.name; }

// 404040 hex is 64 from black in each channel but 191 from red in one of them, so black wins. The
// value 65536 is one step of blue from black, though as a plain number it lies nearer 255.
const NearestCase kNearest[] = {
    {"grey_is_nearest_black", {{"0", "k"}, {"255", "r"}, {"16777215", "w"}}, 0x404040, "k"},
    {"dark_red_is_nearer_red_than_black", {{"0", "k"}, {"255", "r"}}, 0x0000A0, "r"},
    // Distance in all three channels, not the difference of the colour values.
    {"channels_not_values", {{"255", "r"}, {"0", "k"}}, 65536, "k"},
    {"first_of_equally_near_rows",
     {{"0", "first"}, {"65536", "second"}, {"2", "third"}},
     1,
     "first"},
    {"rows_that_match_no_pixel_are_passed_over",
     {{"254", ""}, {" 255", "blank"}, {"0255", "zero"}, {"transparent", "t"}, {"0", "k"}},
     255,
     "k"},
    {"a_later_row_of_a_code_answers_nothing",
     {{"255", ""}, {"255", "again"}, {"0", "k"}},
     250,
     "k"},
};

class NearestValue : public testing::TestWithParam<NearestCase> {};

// Only rows that can answer for a pixel take part: for colour 250 the code 255 is nearest, but its
// first row is empty, so the text comes from black.
TEST_P(NearestValue, IsTheValueOfTheNearestColourRow) {
    const MissingRows added =
        rows_for_missing({GetParam().colour}, ColourTable(GetParam().table), NewValues::Nearest);
    ASSERT_TRUE(added.ok()) << added.refusal;
    ASSERT_EQ(added.rows.size(), 1u);
    EXPECT_EQ(added.rows[0], (TableRow{std::to_string(GetParam().colour), GetParam().value}));
}

INSTANTIATE_TEST_SUITE_P(Cases, NearestValue, testing::ValuesIn(kNearest),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(MissingRows, Refusals) {
    // Neither row names a colour, so there is no nearest one to take a value from.
    const MissingRows no_colour = rows_for_missing(
        {kRed}, ColourTable({{"transparent", "0"}, {"x", "1"}}), NewValues::Nearest);
    EXPECT_FALSE(no_colour.ok());
    EXPECT_TRUE(no_colour.rows.empty());

    ColourTable nearly_full;
    // Stops one row short of kMaxRows. One new colour still fits; with two, not even the first is
    // added.
    for (int row = 0; row + 1 < kMaxRows; ++row) nearly_full.add(std::to_string(row), "0");
    EXPECT_TRUE(rows_for_missing({kRed}, nearly_full, NewValues::NextFree).ok());
    const MissingRows over = rows_for_missing({kRed, kGreen}, nearly_full, NewValues::NextFree);
    EXPECT_FALSE(over.ok());
    EXPECT_TRUE(over.rows.empty());
    EXPECT_NE(over.refusal.find("2 colours"), std::string::npos) << over.refusal;
}

TEST(AddedRowsLines, CodeHexAndValueAsTheTableShowsThem) {
    // Red is the low byte of the code but comes first in the hex form, so 255 prints as #FF0000.
    // Codes are padded to ten characters, which keeps the columns in line.
    EXPECT_EQ(added_rows_lines({{"255", "4"}, {"16777215", "caf\xE9"}}),
              "255       #FF0000  4\n"
              "16777215  #FFFFFF  caf\xC3\xA9\n");
}

}  // namespace
}  // namespace pixdeck
