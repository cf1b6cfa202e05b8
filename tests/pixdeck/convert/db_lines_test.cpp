/*
 * Checks how a 16 by 16 picture and a table from colour codes to replacement texts become sixteen
 * DB lines of assembler source. A case paints a few pixels on a plain ground, builds a table and
 * compares the text that comes back, or the reason there is none: a missing colour with its place,
 * or a refusal for size. Two forms of output are covered, the stored bytes from
 * for_tests::make_db_lines and the UTF-8 form from make_shown_db_lines. The latter takes either
 * the table or a ColourLookup built from it, which must give the same answers when it is asked
 * again.
 */
#include "db_lines.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace pixdeck {
namespace {

// A colour value carries red in its lowest byte and green in the next, so 255 is pure red and
// 65280 pure green. Table codes are the same numbers written in decimal.
constexpr ColourValue kWhite = 16777215;
constexpr ColourValue kBlack = 0;
constexpr ColourValue kRed = 255;

std::string repeated_line(const std::string& value) {
    std::string line = "DB        " + value;
    // The first value is on the line already, so the loop starts at 1 and adds the other fifteen
    // with their commas.
    for (int x = 1; x < kPictureSize; ++x) line += "," + value;
    return line + "\r\n";
}

TEST(MakeDbLines, OneLinePerPixelRowInReadingOrder) {
    const ColourTable table({{"16777215", "0"}, {"0", "1"}});
    PicturePixels pixels(kWhite);
    // A pixel off the diagonal tells x from y: (3, 0) must give the fourth value of the first
    // line, while swapped axes would put the 1 first on the fourth line.
    pixels.set(3, 0, kBlack);

    const DbResult result = for_tests::make_db_lines(pixels, table);
    ASSERT_FALSE(result.missing);
    std::string expected = "DB        0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0\r\n";
    for (int y = 1; y < kPictureSize; ++y) expected += repeated_line("0");
    EXPECT_EQ(result.text, expected);
}

TEST(MakeDbLines, CornersLandInTheirLinesAndColumns) {
    const ColourTable table({{"16777215", "w"}, {"255", "TL"}, {"0", "BR"}, {"65280", "TR"}});
    PicturePixels pixels(kWhite);
    pixels.set(0, 0, kRed);
    // The top right corner has a text of its own, so a mirrored or transposed picture cannot pass
    // as the right one.
    pixels.set(15, 0, 65280);
    pixels.set(15, 15, kBlack);

    const std::string text = for_tests::make_db_lines(pixels, table).text;
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "DB        TL,w,w,w,w,w,w,w,w,w,w,w,w,w,w,TR");
    // The expected ending starts at the comma after the last line's first value, so that value,
    // the bottom left pixel, is left out of the comparison.
    EXPECT_TRUE(text.ends_with(",w,w,w,w,w,w,w,w,w,w,w,w,w,w,BR\r\n"));
}

TEST(MakeDbLines, ReplacementTextsGoInUnchanged) {
    // The text has blanks at both ends and a comma inside, so trimming or quoting it would show. A
    // line then holds 32 numbers for 16 pixels.
    const ColourTable table(std::vector<TableRow>{{"16777215", " 1, 2 "}});
    const DbResult result = for_tests::make_db_lines(PicturePixels(kWhite), table);
    ASSERT_FALSE(result.missing);
    std::string expected;
    for (int y = 0; y < kPictureSize; ++y) expected += repeated_line(" 1, 2 ");
    EXPECT_EQ(result.text, expected);
}

struct TransparentCase {
    const char* name;
    std::vector<TableRow> table;
    // The first line, or empty when a colour is missing.
    std::string first_line;
    // Left empty when the conversion succeeds; otherwise the column, row and value of the first
    // pixel without a text.
    std::optional<MissingColour> missing;
};

// GoogleTest calls this to print a parameter in its messages. It finds the function through the
// type's namespace, so it has to stay beside the struct; without it the parameter would be printed
// as raw bytes.
void PrintTo(const TransparentCase& c, std::ostream* os) { *os << c.name; }

// Pixel (1, 0) was transparent and composed to white; pixel (2, 0) is an opaque white eye; the
// rest are black.
const TransparentCase kTransparentCases[] = {
    {"row_gives_transparent_pixels_their_own_value",
     {{"16777215", "w"}, {"0", "k"}, {"transparent", "t"}},
     "DB        k,t,w,k,k,k,k,k,k,k,k,k,k,k,k,k",
     {}},
    {"without_the_row_composed_on_white",
     {{"16777215", "w"}, {"0", "k"}},
     "DB        k,w,w,k,k,k,k,k,k,k,k,k,k,k,k,k",
     {}},
    {"a_row_without_value_is_no_row",
     {{"16777215", "w"}, {"0", "k"}, {"transparent", ""}},
     "DB        k,w,w,k,k,k,k,k,k,k,k,k,k,k,k,k",
     {}},
    // With the row, white stands only for opaque pixels: a table without white misses it at
    // the eye, not at the transparent pixel before it.
    {"opaque_white_still_needs_its_row",
     {{"0", "k"}, {"transparent", "t"}},
     "",
     MissingColour{2, 0, kWhite}},
    {"the_code_is_matched_exactly",
     {{"16777215", "w"}, {"0", "k"}, {"Transparent", "t"}},
     "DB        k,w,w,k,k,k,k,k,k,k,k,k,k,k,k,k",
     {}},
};

class TransparentPixels : public testing::TestWithParam<TransparentCase> {};

TEST_P(TransparentPixels, TakeTheTransparentRowWhenTheTableHasOne) {
    PicturePixels pixels(kBlack);
    pixels.set(1, 0, kWhite);
    // The mark is added to a pixel that already has its composed white, so both answers are
    // possible: with the row the pixel gives t, without it the w of white. Pixel (2, 0) has the
    // same colour and no mark, which shows that the mark decides and not the colour.
    pixels.set_transparent(1, 0);
    pixels.set(2, 0, kWhite);
    const ColourTable table(GetParam().table);
    ColourLookup lookup(table);
    // Every way a picture is converted: through the table, a sheet's lookup and the stored
    // bytes.
    for (const DbResult& result :
         {make_shown_db_lines(pixels, table), make_shown_db_lines(pixels, lookup),
          for_tests::make_db_lines(pixels, table)}) {
        EXPECT_EQ(result.missing, GetParam().missing);
        // With a missing colour the text is empty: find returns npos, substr then yields an empty
        // string, and that equals the empty first_line.
        EXPECT_EQ(result.text.substr(0, result.text.find("\r\n")), GetParam().first_line);
    }
}

// Case names become part of the test names, where GoogleTest takes only letters, digits and
// underscores and wants no name twice.
INSTANTIATE_TEST_SUITE_P(Cases, TransparentPixels, testing::ValuesIn(kTransparentCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Texts are judged one at a time: bytes that are valid UTF-8 stay as they are, others are read as
// Windows-1252 and turned into UTF-8.
TEST(MakeShownDbLines, EachTextShownAsTheTableShowsIt) {
    // A Windows-1252 text and a UTF-8 text in one line: deciding per line would read the
    // UTF-8 text as Windows-1252 too.
    const ColourTable table({{"16777215", "caf\xe9"}, {"0", "caf\xc3\xa9"}, {"255", "\x80\x81"}});
    PicturePixels pixels(kWhite);
    pixels.set(1, 0, kBlack);
    pixels.set(2, 0, kRed);

    const DbResult shown = make_shown_db_lines(pixels, table);
    ASSERT_FALSE(shown.missing);
    const std::string cafe = "caf\xc3\xa9";
    // Both spellings of the word come out the same. Byte 80 hex is the euro sign in Windows-1252,
    // e2 82 ac in UTF-8; byte 81 has no character there and becomes code point U+0081, c2 81.
    std::string expected = "DB        " + cafe + "," + cafe + ",\xe2\x82\xac\xc2\x81";
    for (int x = 3; x < kPictureSize; ++x) expected += "," + cafe;
    expected += "\r\n";
    for (int y = 1; y < kPictureSize; ++y) expected += repeated_line(cafe);
    EXPECT_EQ(shown.text, expected);
    // A lookup that remembers each colour gives the same, the first time and once it knows them.
    ColourLookup lookup(table);
    for (int pass = 0; pass < 2; ++pass)
        EXPECT_EQ(make_shown_db_lines(pixels, lookup).text, expected);

    // The stored form keeps the table's bytes, so one line may mix both encodings.
    const std::string stored = for_tests::make_db_lines(pixels, table).text;
    EXPECT_EQ(stored.substr(0, stored.find("\r\n")),
              "DB        caf\xe9,caf\xc3\xa9,\x80\x81,caf\xe9,caf\xe9,caf\xe9,caf\xe9,caf\xe9,"
              "caf\xe9,caf\xe9,caf\xe9,caf\xe9,caf\xe9,caf\xe9,caf\xe9,caf\xe9");
}

// 16 lines of "DB" and 8 blanks, 15 commas and CR LF: what a DB text takes beside its texts.
constexpr std::size_t kFrameBytes = 16 * (10 + 15 + 2);

// One pixel's text is sized on its own, which lets a case reach a total to the byte; 256 equal
// texts would move it in steps of 256.
struct SizeCase {
    const char* name;
    std::size_t white_length;  // 255 pixels
    std::size_t black_length;  // pixel (7, 7)
    const char* unit;          // the byte repeated to make the texts
    // The two forms are judged by their own sizes, so a table can be small enough to store and too
    // large to show.
    bool stored_fits;
    bool shown_fits;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class MakeDbLinesSize : public testing::TestWithParam<SizeCase> {};

// The limit counts the finished bytes, frame included. For ExactlyFourMegabytes that is 255 *
// 16382 + 16462 + 432 = 4194304, which is still written; one byte more is refused.
TEST_P(MakeDbLinesSize, RefusesTextsLargerThan4MegabytesAndWritesUpToThat) {
    const SizeCase& c = GetParam();
    const ColourTable table({{"16777215", std::string(c.white_length, *c.unit)},
                             {"0", std::string(c.black_length, *c.unit)}});
    PicturePixels pixels(kWhite);
    pixels.set(7, 7, kBlack);

    for (const bool shown : {false, true}) {
        const DbResult result =
            shown ? make_shown_db_lines(pixels, table) : for_tests::make_db_lines(pixels, table);
        const bool fits = shown ? c.shown_fits : c.stored_fits;
        // A refusal for size is told apart from a missing colour: both colours have a text here,
        // so missing stays empty either way.
        EXPECT_FALSE(result.missing);
        if (fits) {
            EXPECT_EQ(result.refusal, "") << (shown ? "shown" : "stored");
            EXPECT_LE(result.text.size(), kMaxDbTextBytes);
            EXPECT_TRUE(result.text.ends_with("\r\n"));
        } else {
            // A run of e9 bytes is not valid UTF-8, so it is shown as Windows-1252 with two bytes
            // for one. The last case stores 255 * 8191 + 8232 + 432 = 2097369 bytes but would show
            // 4194306, two over the limit.
            const std::size_t factor = shown && *c.unit == '\xe9' ? 2 : 1;
            // The message gives the full size even far beyond the limit: OneHugeText must be
            // reported as 8389295 bytes, so the counting cannot stop at the limit.
            const std::size_t size = kFrameBytes + factor * (255 * c.white_length + c.black_length);
            EXPECT_EQ(result.refusal, "The DB lines would take " + std::to_string(size) +
                                          " bytes, more than the 4194304 bytes (4 MB) Make Bin "
                                          "writes. Nothing was written; shorten the replacement "
                                          "texts of the picture's colours.")
                << (shown ? "shown" : "stored");
            EXPECT_TRUE(result.text.empty());
        }
    }
}

// 255 texts of 16,382 bytes and one of 16,462 fill exactly 4,194,304 bytes with the frame.
INSTANTIATE_TEST_SUITE_P(
    Sizes, MakeDbLinesSize,
    testing::Values(SizeCase{"ExactlyFourMegabytes", 16382, 16462, "x", true, true},
                    SizeCase{"OneByteMore", 16382, 16463, "x", false, false},
                    SizeCase{"OneHugeText", 1, 8 * 1024 * 1024, "x", false, false},
                    SizeCase{"ShownWindows1252TakesTwiceTheBytes", 8191, 8232, "\xe9", true,
                             false}),
    [](const testing::TestParamInfo<SizeCase>& case_info) { return case_info.param.name; });

struct MissingCase {
    const char* name;
    std::vector<TableRow> rows;
    std::vector<std::pair<int, int>> red_pixels;  // on white
    MissingColour expected;
};

void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.name; }

class MakeDbLinesMissing : public testing::TestWithParam<MissingCase> {};

// One missing colour voids the conversion: even when the fault is pixel (15, 15), after 255 good
// pixels, no partial text comes back.
TEST_P(MakeDbLinesMissing, ReportsTheFirstMissingColourAndNoText) {
    const MissingCase& c = GetParam();
    PicturePixels pixels(kWhite);
    for (const auto& [x, y] : c.red_pixels) pixels.set(x, y, kRed);

    const ColourTable table(c.rows);
    const DbResult result = for_tests::make_db_lines(pixels, table);
    // ASSERT and not EXPECT, since the next line dereferences the optional.
    ASSERT_TRUE(result.missing);
    EXPECT_EQ(*result.missing, c.expected);
    EXPECT_EQ(result.text, "");
    // The same through a lookup that remembers each colour, a missing one included.
    ColourLookup lookup(table);
    // The second pass asks a lookup that has met the colour before; it must still report the place
    // of the pixel and not just that the colour is missing.
    for (int pass = 0; pass < 2; ++pass) {
        const DbResult looked_up = make_shown_db_lines(pixels, lookup);
        ASSERT_TRUE(looked_up.missing);
        EXPECT_EQ(*looked_up.missing, c.expected);
        EXPECT_EQ(looked_up.text, "");
    }
}

// Reading order means rows before columns: of (2, 9) and (14, 3) the second is reported, as row 3
// comes before row 9. A code's first row decides, so an empty text there is not made good by a
// later row with the same code. Codes are compared as text, which is why 0255 does not serve 255.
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
