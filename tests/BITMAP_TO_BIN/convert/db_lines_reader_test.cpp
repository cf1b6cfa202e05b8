/*
 * Checks the reader of DB lines in two ways: pictures written by the program's own writer must
 * come back pixel for pixel, and hand-made texts must give known pixels or a known fault. Writer
 * and reader share one colour table in the round trips, since the lines hold only its replacement
 * texts. The faults are compared by line number and full message, so a change of wording in the
 * reader has to be made here as well.
 */
#include "db_lines_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db_lines.h"

namespace pixdeck {
namespace {

constexpr ColourValue kWhite = 16777215;

// A picture that uses every colour of `colours`, each in several places and both corners.
PicturePixels patterned(const std::vector<ColourValue>& colours) {
    PicturePixels pixels;
    for (int y = 0; y < kPictureSize; ++y) {
        for (int x = 0; x < kPictureSize; ++x) {
            // The factor 7 shares no divisor with 2, 3 or 4, the numbers of colours used below, so
            // each row runs through all of them: with three colours, row 0 takes 0, 1, 2, 0 and so
            // on.
            pixels.set(x, y, colours[static_cast<std::size_t>(x * 7 + y * 3) % colours.size()]);
        }
    }
    // With three colours the formula gives this corner (105 + 45) % 3 = 0, the same colour as the
    // first corner; the last colour makes them differ.
    pixels.set(15, 15, colours.back());
    return pixels;
}

void expect_same(const PicturePixels& a, const PicturePixels& b) {
    for (int y = 0; y < kPictureSize; ++y) {
        for (int x = 0; x < kPictureSize; ++x) {
            // Stops at the first differing pixel instead of reporting each one. It leaves only
            // this helper, so the caller goes on to its next case.
            ASSERT_EQ(a.at(x, y), b.at(x, y)) << "pixel (" << x << ", " << y << ")";
        }
    }
}

struct RoundTrip {
    const char* name;
    std::vector<TableRow> rows;
    std::vector<ColourValue> colours;
};

// What Make Bin writes, texts as the table shows them, reads back to the picture it came from,
// whatever the texts hold.
TEST(ReadDbLines, ReadsBackWhatMakeBinWrote) {
    // In the case with commas, 1,2 is one text but also the texts 1 and 2 side by side, so
    // splitting at each comma is not enough. The bytes of the last case mix two encodings of the
    // same letter: E9 in Windows-1252 and C3 A9 in UTF-8.
    const RoundTrip cases[] = {
        {"digits", {{"16777215", "0"}, {"0", "1"}, {"255", "2"}}, {kWhite, 0, 255}},
        {"hex and names", {{"0", "0FFh"}, {"65280", "GREEN"}}, {0, 65280}},
        {"texts with commas",
         {{"0", "1,2"}, {"255", "1"}, {"65280", "2"}, {"1", ",,"}},
         {0, 255, 65280, 1}},
        {"texts with blanks", {{"0", " 7"}, {"255", "7 "}, {"65280", "a b"}}, {0, 255, 65280}},
        {"a later row of the same code", {{"5", "x"}, {"5", "y"}, {"6", "z"}}, {5, 6}},
        {"Windows-1252 and UTF-8 texts",
         {{"0", "\xE9"}, {"255", "\xC3\xA9t\xE9"}, {"1", "\xC3\xA9\xC3\xA9"}},
         {0, 255, 1}},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        const ColourTable table(c.rows);
        const PicturePixels pixels = patterned(c.colours);
        const DbResult written = make_shown_db_lines(pixels, table);
        // Ends the whole test, later cases included: without a complete text there is nothing to
        // read back.
        ASSERT_FALSE(written.missing);
        const DbReadResult read = read_db_lines(written.text, table);
        ASSERT_TRUE(read.ok()) << "line " << read.line << ": " << read.error;
        expect_same(read.pixels, pixels);
    }
}

// A text is looked up from its first row: two colours sharing a text read back as the first.
TEST(ReadDbLines, ATextSharedByTwoRowsGivesTheFirstRowsColour) {
    const ColourTable table({{"", ""}, {"255", "1"}, {"0", "1"}, {"16777215", "0"}});
    std::string text;
    for (int y = 0; y < kPictureSize; ++y) text += "DB        1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n";
    const DbReadResult read = read_db_lines(text, table);
    ASSERT_TRUE(read.ok()) << read.error;
    // Text 1 stands in the rows of 255 and of 0; the row of 255 comes first, so its colour is the
    // one read.
    EXPECT_EQ(read.pixels.at(0, 0), 255);
    EXPECT_EQ(read.pixels.at(1, 0), kWhite);
}

// Hand-edited text: any line end, blanks around values, lower-case db, comments, blank lines.
TEST(ReadDbLines, AcceptsHandEditedLines) {
    const ColourTable table({{"16777215", "0"}, {"0", "1"}});
    // The comment lines end in CR LF, the odd picture lines below in a lone CR and the even ones
    // in LF, so one text mixes all three line ends.
    std::string text = "; sprite\r\n\r\n";
    for (int y = 0; y < kPictureSize; ++y) {
        text += y % 2 ? "\tdb 1, 0,0,0,0,0,0,0,0,0,0,0,0,0,0, 0 \r"
                      : "DB 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1\n";
    }
    text += "; end\n";
    const DbReadResult read = read_db_lines(text, table);
    ASSERT_TRUE(read.ok()) << "line " << read.line << ": " << read.error;
    // The odd lines have their 1 in front and the even lines at the end, which pins x to the place
    // in the line and y to the line.
    EXPECT_EQ(read.pixels.at(0, 1), 0);
    EXPECT_EQ(read.pixels.at(1, 1), kWhite);
    EXPECT_EQ(read.pixels.at(15, 0), 0);
    EXPECT_EQ(read.pixels.at(0, 0), kWhite);
}

// The line counts from 1 over all lines of the text, not just the DB lines.
struct Fault {
    const char* name;
    std::string text;
    int line;
    std::string error;
};

std::string good_lines(int count) {
    std::string text;
    for (int y = 0; y < count; ++y) text += "DB        0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n";
    return text;
}

// Each fault names the line it is on and says what is wrong there.
TEST(ReadDbLines, NamesTheLineItCannotRead) {
    // The code red is a fault only where its text 2 is used; the other cases share this table and
    // do not meet it.
    const ColourTable table({{"16777215", "0"}, {"0", "1"}, {"red", "2"}, {"7", ""}});
    // Sixteen good lines and a blank one put the extra DB line at 18. A text that ends early is
    // reported one past its last line: 16 after fifteen lines, 1 for an empty text.
    const Fault cases[] = {
        {"too few values", good_lines(2) + "DB 0,0,0\r\n" + good_lines(13), 3,
         "3 values, where a line of the picture has 16"},
        {"too many values", "DB 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n" + good_lines(15), 1,
         "17 values, where a line of the picture has 16"},
        {"unknown text", good_lines(4) + "DB 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,9\n" + good_lines(11), 5,
         "\"9\" is the replacement text of no row of the table"},
        {"empty value", "DB 0,,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n" + good_lines(15), 1,
         "\"\" is the replacement text of no row of the table"},
        {"code that is no colour", "DB 2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n" + good_lines(15), 1,
         "\"2\" belongs to the code \"red\", which is no colour"},
        {"no DB line", good_lines(1) + "dw 0\n" + good_lines(15), 2, "this is no DB line"},
        {"DB without a blank", "DB0,0\n", 1, "this is no DB line"},
        {"a 17th DB line", good_lines(16) + "\n" + good_lines(1), 18,
         "a DB line after the 16 lines of the picture"},
        {"too few lines", good_lines(15), 16, "the text ends after 15 DB lines; a picture has 16"},
        {"empty text", "", 1, "the text ends after 0 DB lines; a picture has 16"},
    };
    for (const Fault& c : cases) {
        SCOPED_TRACE(c.name);
        const DbReadResult read = read_db_lines(c.text, table);
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(read.line, c.line);
        EXPECT_EQ(read.error, c.error);
    }
}

TEST(ReadDbLines, TextsWithCommasThatCannotMakeSixteenValuesAreAFault) {
    const ColourTable table({{"0", "1,2"}, {"255", "3"}});
    // Neither 1 nor 2 is a text of its own here, so the line can only be read as 1,2 then 3 then
    // 1,2: three values, though its commas suggest five.
    std::string text = "DB 1,2,3,1,2\n";
    const DbReadResult read = read_db_lines(text + good_lines(15), table);
    EXPECT_EQ(read.line, 1);
    EXPECT_EQ(read.error,
              "the values are not 16 replacement texts of the table separated by \",\"");
}

}  // namespace
}  // namespace pixdeck
