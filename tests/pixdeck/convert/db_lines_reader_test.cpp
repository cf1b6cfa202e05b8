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
            pixels.set(x, y, colours[static_cast<std::size_t>(x * 7 + y * 3) % colours.size()]);
        }
    }
    pixels.set(15, 15, colours.back());
    return pixels;
}

void expect_same(const PicturePixels& a, const PicturePixels& b) {
    for (int y = 0; y < kPictureSize; ++y) {
        for (int x = 0; x < kPictureSize; ++x) {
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
    EXPECT_EQ(read.pixels.at(0, 0), 255);
    EXPECT_EQ(read.pixels.at(1, 0), kWhite);
}

// Hand-edited text: any line end, blanks around values, lower-case db, comments, blank lines.
TEST(ReadDbLines, AcceptsHandEditedLines) {
    const ColourTable table({{"16777215", "0"}, {"0", "1"}});
    std::string text = "; sprite\r\n\r\n";
    for (int y = 0; y < kPictureSize; ++y) {
        text += y % 2 ? "\tdb 1, 0,0,0,0,0,0,0,0,0,0,0,0,0,0, 0 \r"
                      : "DB 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1\n";
    }
    text += "; end\n";
    const DbReadResult read = read_db_lines(text, table);
    ASSERT_TRUE(read.ok()) << "line " << read.line << ": " << read.error;
    EXPECT_EQ(read.pixels.at(0, 1), 0);
    EXPECT_EQ(read.pixels.at(1, 1), kWhite);
    EXPECT_EQ(read.pixels.at(15, 0), 0);
    EXPECT_EQ(read.pixels.at(0, 0), kWhite);
}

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
    const ColourTable table({{"16777215", "0"}, {"0", "1"}, {"red", "2"}, {"7", ""}});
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
    std::string text = "DB 1,2,3,1,2\n";
    const DbReadResult read = read_db_lines(text + good_lines(15), table);
    EXPECT_EQ(read.line, 1);
    EXPECT_EQ(read.error,
              "the values are not 16 replacement texts of the table separated by \",\"");
}

std::string zeros(int count) {
    std::string text = "0";
    for (int i = 1; i < count; ++i) text += ",0";
    return text;
}

std::string sixteen_lines(const std::string& values) {
    std::string text;
    for (int y = 0; y < kPictureSize; ++y) text += "DB " + values + "\r\n";
    return text;
}

// The colours of one line, when every line has the same; nothing otherwise.
std::vector<ColourValue> the_line(const DbReadResult& read) {
    std::vector<ColourValue> line;
    for (int x = 0; x < kPictureSize; ++x) line.push_back(read.pixels.at(x, 0));
    for (int y = 1; y < kPictureSize; ++y) {
        for (int x = 0; x < kPictureSize; ++x) {
            if (read.pixels.at(x, y) != line[static_cast<std::size_t>(x)]) return {};
        }
    }
    return line;
}

// The colours `head`, then colour 1 up to 16 values, then `tail`.
std::vector<ColourValue> line_of(std::vector<ColourValue> head, std::vector<ColourValue> tail) {
    head.insert(head.end(), kPictureSize - head.size() - tail.size(), 1);
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

struct SplitCase {
    const char* name;
    std::string values;
    std::vector<ColourValue> expected;
};

// Where texts hold ",", a line splits into the first 16 texts that work, shortest values first;
// a text as it stands comes before one found without the blanks around the value.
TEST(ReadDbLines, TextsWithCommasSplitShortestValuesFirst) {
    const ColourTable table({{"1", "0"}, {"2", "0,0"}, {"3", "a b"}, {"4", "x,"}, {"5", " 0"}});
    const SplitCase cases[] = {
        {"one piece more than values", zeros(17), line_of({}, {2})},
        {"two pieces more", zeros(18), line_of({}, {2, 2})},
        {"every value two pieces", zeros(32), std::vector<ColourValue>(kPictureSize, 2)},
        {"a value two pieces long in the middle", zeros(7) + ",x,," + zeros(8),
         line_of({1, 1, 1, 1, 1, 1, 1, 4}, {})},
        {"blanks around a text", "0, a b ," + zeros(14), line_of({1, 3}, {})},
        {"a text with a comma and a blank after it", "x, ," + zeros(15), line_of({4}, {})},
        {"a text as it stands before the same without blanks", "0, 0," + zeros(14),
         line_of({1, 5}, {})},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DbReadResult read = read_db_lines(sixteen_lines(c.values), table);
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(the_line(read), c.expected);
    }
    for (const int pieces : {15, 33}) {
        SCOPED_TRACE(pieces);
        const DbReadResult read = read_db_lines(sixteen_lines(zeros(pieces)), table);
        EXPECT_EQ(read.line, 1);
        EXPECT_EQ(read.error,
                  "the values are not 16 replacement texts of the table separated by \",\"");
    }
}

// Texts of 1 to 100 comma-joined items, as a table for a game's data words may hold: every split
// of a line of 1,600 pieces has to be weighed, and the one that works is found.
TEST(ReadDbLines, ManyTextsOfManyCommasSplitAsTheyWereWritten) {
    std::vector<TableRow> rows;
    for (int items = 1; items <= 100; ++items)
        rows.push_back({std::to_string(items), zeros(items)});
    const ColourTable table(std::move(rows));

    const DbReadResult widest = read_db_lines(sixteen_lines(zeros(1600)), table);
    ASSERT_TRUE(widest.ok()) << widest.error;
    EXPECT_EQ(the_line(widest), std::vector<ColourValue>(kPictureSize, 100));

    // One piece fewer: the first value is as short as the 15 widest after it allow.
    const DbReadResult shorter = read_db_lines(sixteen_lines(zeros(1599)), table);
    ASSERT_TRUE(shorter.ok()) << shorter.error;
    std::vector<ColourValue> expected(kPictureSize, 100);
    expected[0] = 99;
    EXPECT_EQ(the_line(shorter), expected);

    EXPECT_FALSE(read_db_lines(sixteen_lines(zeros(1601)), table).ok());
}

// A file saved by an editor that marks UTF-8 reads as one without the mark; the mark counts only
// at the very start.
TEST(ReadDbLines, SkipsAByteOrderMarkAtTheStart) {
    const ColourTable table({{"16777215", "0"}, {"0", "1"}});
    const std::string mark = "\xEF\xBB\xBF";
    for (const std::string& text :
         {mark + good_lines(16), mark + "; sprite\r\n" + good_lines(16)}) {
        const DbReadResult read = read_db_lines(text, table);
        EXPECT_TRUE(read.ok()) << "line " << read.line << ": " << read.error;
    }
    const DbReadResult later = read_db_lines(good_lines(1) + mark + good_lines(15), table);
    EXPECT_EQ(later.line, 2);
    EXPECT_EQ(later.error, "this is no DB line");
}

}  // namespace
}  // namespace pixdeck

namespace pixdeck {
namespace {

// Three tiles of one sheet, each in its own colours.
std::vector<PicturePixels> three_tiles() {
    return {patterned({kWhite, 0}), patterned({255, kWhite, 0}), patterned({0, 255})};
}

// What --tiles writes, with or without labels, reads back to its tiles and their places.
TEST(ReadDbTiles, ReadsBackEveryTileOfASheet) {
    const ColourTable table({{"16777215", "0"}, {"0", "1"}, {"255", "2"}});
    const std::vector<PicturePixels> tiles = three_tiles();
    const std::vector<TileOrigin> origins = {{0, 0}, {16, 0}, {0, 16}};
    const TilePixels pixels = [&](TileOrigin origin) {
        for (std::size_t tile = 0; tile < origins.size(); ++tile) {
            if (origins[tile] == origin) return tiles[tile];
        }
        return PicturePixels(kWhite);
    };
    for (const char* label : {"", "HERO"}) {
        SCOPED_TRACE(label);
        const SheetResult written = make_sheet_db_lines(origins, pixels, table, true, label);
        ASSERT_TRUE(written.ok());
        const DbTilesResult read = read_db_tiles(written.text, table, 100);
        ASSERT_TRUE(read.ok()) << "line " << read.line << ": " << read.error;
        ASSERT_EQ(read.tiles.size(), tiles.size());
        for (std::size_t tile = 0; tile < tiles.size(); ++tile) {
            expect_same(read.tiles[tile].pixels, tiles[tile]);
            EXPECT_EQ(read.tiles[tile].origin, origins[tile]);
        }
    }
}

TEST(ReadDbTiles, ALabelledSpriteIsOneTileWithoutAPlace) {
    const ColourTable table({{"16777215", "0"}, {"0", "1"}});
    const DbTilesResult read = read_db_tiles("HERO: ; the hero\r\n" + good_lines(16), table, 1);
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.tiles.size(), 1u);
    EXPECT_FALSE(read.tiles[0].origin);
    EXPECT_EQ(read.tiles[0].pixels.at(15, 15), kWhite);
    // The same through read_db_lines, which --reverse of one sprite uses.
    EXPECT_TRUE(read_db_lines("HERO:\r\n" + good_lines(16), table).ok());
}

TEST(ReadDbTiles, ACommentOfAnotherTileGivesNoPlace) {
    const ColourTable table(std::vector<TableRow>{{"16777215", "0"}});
    const DbTilesResult read =
        read_db_tiles("; tile 1 at 16, 0\r\n" + good_lines(16) + "; tile 1 at 16, 0\r\n" +
                          good_lines(8) + "; tile 2 at 32, 0\r\n" + good_lines(8),
                      table, 2);
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.tiles.size(), 2u);
    EXPECT_FALSE(read.tiles[0].origin);                    // it says tile 1
    EXPECT_EQ(read.tiles[1].origin, (TileOrigin{16, 0}));  // the one inside it is no heading
}

TEST(ReadDbTiles, NamesTheLineOfATileCutShortOrTooMany) {
    const ColourTable table(std::vector<TableRow>{{"16777215", "0"}});
    const Fault cases[] = {
        {"a label inside a tile", "HERO_0:\r\n" + good_lines(5) + "HERO_1:\r\n" + good_lines(11), 7,
         "a label after 5 of the 16 DB lines of a picture"},
        {"the second tile cut short", good_lines(16) + "HERO_1:\n" + good_lines(5), 23,
         "the text ends after 5 DB lines of tile 1; a picture has 16"},
        {"a tile more than asked for", good_lines(32) + good_lines(1), 33,
         "a DB line after the 16 lines of the picture"},
        {"only labels", "HERO_0:\nHERO_1:\n", 3,
         "the text ends after 0 DB lines; a picture has 16"},
    };
    for (const Fault& c : cases) {
        SCOPED_TRACE(c.name);
        const DbTilesResult read = read_db_tiles(c.text, table, 2);
        EXPECT_FALSE(read.ok());
        EXPECT_TRUE(read.tiles.empty());
        // Only the tile beyond the most asked for is told apart, for the hint to --tiles.
        EXPECT_EQ(read.more_tiles, c.line == 33);
        EXPECT_EQ(read.line, c.line);
        EXPECT_EQ(read.error, c.error);
    }
}

}  // namespace
}  // namespace pixdeck

namespace pixdeck {
namespace {

// A game's source may end a DB line with a comment, from the first ";" as nasm reads it; a line
// whose values read as they stand, a text with ";" among them, is not cut there.
TEST(ReadDbLines, ADbLineMayEndInAComment) {
    const ColourTable table({{"16777215", "0"}, {"0", "1"}, {"255", "a;b"}});
    std::string text;
    for (int y = 0; y < kPictureSize; ++y) {
        text += "\t\tDB\t1, 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0 ; row " + std::to_string(y) + "\r\n";
    }
    const DbReadResult read = read_db_lines(text, table);
    ASSERT_TRUE(read.ok()) << "line " << read.line << ": " << read.error;
    EXPECT_EQ(read.pixels.at(0, 3), 0);
    EXPECT_EQ(read.pixels.at(1, 3), kWhite);
    EXPECT_EQ(read.pixels.at(15, 3), kWhite);
    // A line that reads as it stands is not cut at its ";".
    const DbReadResult plain =
        read_db_lines(good_lines(15) + "DB 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,a;b\n", table);
    ASSERT_TRUE(plain.ok()) << plain.error;
    EXPECT_EQ(plain.pixels.at(15, 15), 255);
    // A comment does not hide a value the table lacks.
    const DbReadResult bad =
        read_db_lines(good_lines(15) + "DB 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,9 ; x\n", table);
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(bad.line, 16);
}

}  // namespace
}  // namespace pixdeck
