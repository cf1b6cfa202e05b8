/*
 * Checks the text that make_db_lines builds from a picture's pixels and a colour table: one DB
 * line per pixel row, each value being the replacement found for the pixel's decimal colour code.
 * The tests start from an all-white picture, set pixels where needed and look at the DbResult. On
 * success it holds the text and no missing colour; otherwise it names the pixel that stopped the
 * conversion and its text is empty.
 */
#include "db_lines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace pixdeck {
namespace {

constexpr ColourValue kWhite = 16777215;
constexpr ColourValue kBlack = 0;
constexpr ColourValue kRed = 255;

// The first value goes in with the prefix, so the loop starts at 1 and puts a comma before each
// further value; none is left before the CR LF.
std::string repeated_line(const std::string& value) {
    std::string line = "DB        " + value;
    for (int x = 1; x < kPictureSize; ++x) line += "," + value;
    return line + "\r\n";
}

TEST(MakeDbLines, OneLinePerPixelRowInReadingOrder) {
    const ColourTable table({{"16777215", "0"}, {"0", "1"}});
    PicturePixels pixels(kWhite);
    pixels.set(3, 0, kBlack);

    const DbResult result = make_db_lines(pixels, table);
    ASSERT_FALSE(result.missing);
    // Pixel (3, 0) is x = 3, y = 0, so the 1 is the fourth value of the first line. With swapped
    // axes it would open the fourth line.
    std::string expected = "DB        0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0\r\n";
    for (int y = 1; y < kPictureSize; ++y) expected += repeated_line("0");
    EXPECT_EQ(result.text, expected);
}

TEST(MakeDbLines, CornersLandInTheirLinesAndColumns) {
    // Each marked corner has its own text. A transposed picture would leave TL and BR in place but
    // move TR to the start of the last line.
    const ColourTable table({{"16777215", "w"}, {"255", "TL"}, {"0", "BR"}, {"65280", "TR"}});
    PicturePixels pixels(kWhite);
    pixels.set(0, 0, kRed);
    pixels.set(15, 0, 65280);
    pixels.set(15, 15, kBlack);

    const std::string text = make_db_lines(pixels, table).text;
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "DB        TL,w,w,w,w,w,w,w,w,w,w,w,w,w,w,TR");
    EXPECT_TRUE(text.ends_with(",w,w,w,w,w,w,w,w,w,w,w,w,w,w,BR\r\n"));
}

TEST(MakeDbLines, ReplacementTextsGoInUnchanged) {
    const ColourTable table(std::vector<TableRow>{{"16777215", " 1, 2 "}});
    const DbResult result = make_db_lines(PicturePixels(kWhite), table);
    ASSERT_FALSE(result.missing);
    std::string expected;
    for (int y = 0; y < kPictureSize; ++y) expected += repeated_line(" 1, 2 ");
    EXPECT_EQ(result.text, expected);
}

struct MissingCase {
    const char* name;
    std::vector<TableRow> rows;
    std::vector<std::pair<int, int>> red_pixels;  // on white
    MissingColour expected;
};

// googletest finds this overload by argument lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.name; }

class MakeDbLinesMissing : public testing::TestWithParam<MissingCase> {};

TEST_P(MakeDbLinesMissing, ReportsTheFirstMissingColourAndNoText) {
    const MissingCase& c = GetParam();
    PicturePixels pixels(kWhite);
    for (const auto& [x, y] : c.red_pixels) pixels.set(x, y, kRed);

    const DbResult result = make_db_lines(pixels, ColourTable(c.rows));
    // Must stop the test here, since the next line dereferences the optional.
    ASSERT_TRUE(result.missing);
    EXPECT_EQ(*result.missing, c.expected);
    EXPECT_EQ(result.text, "");
}

// The order of the pixels in a case is not the order of the report: (14, 3) comes before (2, 9)
// because row 3 lies above row 9, and (4, 3) before (9, 3) though it is set later. An empty
// replacement counts as missing even when a later row has text for the same code.
INSTANTIATE_TEST_SUITE_P(
    Tables, MakeDbLinesMissing,
    testing::Values(
        MissingCase{"EmptyTable", {}, {}, {0, 0, kWhite}},
        MissingCase{"EmptyReplacement", {{"16777215", "0"}, {"255", ""}}, {{5, 2}}, {5, 2, kRed}},
        MissingCase{"EmptyReplacementBeforeAFullOne",
                    {{"16777215", ""}, {"16777215", "0"}},
                    {},
                    {0, 0, kWhite}},
        MissingCase{"TopmostRowFirst", {{"16777215", "0"}}, {{2, 9}, {14, 3}}, {14, 3, kRed}},
        MissingCase{"LeftmostInTheRow", {{"16777215", "0"}}, {{9, 3}, {4, 3}}, {4, 3, kRed}},
        MissingCase{"LastPixel", {{"16777215", "0"}}, {{15, 15}}, {15, 15, kRed}},
        MissingCase{"CodeWithLeadingZeroIsNoMatch",
                    {{"16777215", "0"}, {"0255", "1"}},
                    {{0, 1}},
                    {0, 1, kRed}}),
    [](const testing::TestParamInfo<MissingCase>& case_info) { return case_info.param.name; });

}  // namespace
}  // namespace pixdeck
