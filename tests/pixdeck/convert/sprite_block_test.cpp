#include "sprite_block.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace pixdeck {
namespace {

// A line holds sixteen values, one for each pixel of a sprite row; end lets a case use CR LF.
std::string db_lines(int count, const std::string& end = "\n") {
    std::string lines;
    for (int row = 0; row < count; ++row) lines += "  DB 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1" + end;
    return lines;
}

std::string repeated(int count, const std::string& line) {
    std::string lines;
    for (int row = 0; row < count; ++row) lines += line;
    return lines;
}

// "0,1,2,..." of `count` values.
std::string values(int count) {
    std::string text;
    for (int value = 0; value < count; ++value) {
        // Only the last digit is written, as the cases depend on how many values there are and not
        // on what they are: values(12) ends in 9,0,1.
        text += (value ? "," : "") + std::to_string(value % 10);
    }
    return text;
}

struct Case {
    const char* name;
    std::string source;
    std::size_t first;
    std::size_t count;
    std::size_t line;   // of the fault; 0 when found or when no line is to blame
    const char* error;  // the start of the fault's text; nullptr when found
};

TEST(FindSpriteLines, TheSixteenDbLinesAfterTheLabel) {
    // Values are counted line by line, so other data under the label is refused. A comma within
    // quotes does not separate: the text line counts 2 values, the string and the 0. Lines of 32
    // values pass, two for each pixel; lines of 15 or 5 do not.
    const Case cases[] = {
        {"label with a colon and a comment, comment lines kept",
         "segment DATA\n\nHERO:   ; the hero\n; facing left\n\n" + db_lines(16) + "other: db 1\n",
         5, 16, 0, nullptr},
        {"label without a colon, CR LF", "x db 2\r\nHERO\r\n" + db_lines(16, "\r\n"), 2, 16, 0,
         nullptr},
        {"the last line without a line end", "HERO:\n" + db_lines(15) + "DB " + values(16), 1, 16,
         0, nullptr},
        {"another label that starts the same",
         "HERO_2:\n" + db_lines(16) + "HERO:\n" + db_lines(16), 18, 16, 0, nullptr},
        {"no such label", "HERO_0:\n" + db_lines(16), 0, 0, 0, "no line holds the label \"HERO\""},
        {"a label that differs in case", "hero:\n" + db_lines(16), 0, 0, 0, "no line holds"},
        {"the label twice", "HERO:\n" + db_lines(16) + "HERO:\n" + db_lines(16), 0, 0, 18,
         "the label \"HERO\" stands here and on line 1"},
        {"the label before DB values", "HERO: DB 1,2\n" + db_lines(15), 0, 0, 1,
         "the label \"HERO\" stands before DB values"},
        {"fifteen DB lines, then code", "HERO:\n" + db_lines(15) + "  mov ax, 1\n", 0, 0, 17,
         "this is no DB line, where the sprite \"HERO\" has 16 DB lines (this would be its line "
         "16)"},
        {"a labelled DB line among them", "HERO:\n" + db_lines(3) + "x: DB 1\n" + db_lines(12), 0,
         0, 5, "this is no DB line"},
        {"a comment among the DB lines", "HERO:\n" + db_lines(8) + "; half\n" + db_lines(8), 0, 0,
         10, "this is no DB line"},
        {"the text ends", "HERO:\n" + db_lines(4), 0, 0, 5,
         "the text ends after 4 DB lines, where the sprite \"HERO\" has 16 DB lines"},
        {"rows of two bytes a pixel, from a replacement that holds a comma",
         "HERO:\n" + repeated(16, "  DB " + values(32) + "\n"), 1, 16, 0, nullptr},
        {"texts under the label",
         "HERO:\n" + repeated(16, "  db \"Level complete, well done\", 0\n"), 0, 0, 2,
         "this DB line holds 2 values, where each DB line of the sprite \"HERO\" holds one for "
         "each of its 16 pixels (this would be its line 1)"},
        {"a level's rows of five values under the label",
         "HERO:\n" + repeated(58, "\t\tDB\t00000000b,00000000b,00000000b,00000000b,00000000b\n"), 0,
         0, 2, "this DB line holds 5 values"},
        {"a row of fifteen among the sixteen",
         "HERO:\n" + db_lines(9) + "  DB " + values(15) + "\n" + db_lines(6), 0, 0, 11,
         "this DB line holds 15 values, where each DB line of the sprite \"HERO\" holds one for "
         "each of its 16 pixels (this would be its line 10)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpriteLines found = find_sprite_lines(c.source, "HERO");
        // A null error marks a case that must be found; the fields of the place are compared only
        // then.
        if (!c.error) {
            ASSERT_TRUE(found.ok()) << found.error;
            EXPECT_EQ(found.first, c.first);
            EXPECT_EQ(found.count, c.count);
            EXPECT_EQ(found.tiles, 1u);
            continue;
        }
        EXPECT_FALSE(found.ok());
        // The message may go on after the given text, so a case can quote as little of it as it
        // needs.
        EXPECT_TRUE(found.error.starts_with(c.error)) << found.error;
        EXPECT_EQ(found.line, c.line);
    }
}

std::string tile(int number, const std::string& end = "\n") {
    return "HERO_" + std::to_string(number) + ":" + end + "; tile " + std::to_string(number) +
           " at 0, 0" + end + db_lines(16, end);
}

TEST(FindSheetLines, TheTilesWhoseLabelsFollowInTurn) {
    // Numbering must start at 0 and rise by one: after HERO_0, a HERO_2 ends the sheet at one tile
    // and is no fault here. A HERO_1 that follows must be whole, though; if it is cut short, the
    // search fails and does not settle for one tile.
    const Case cases[] = {
        {"two tiles and code after", "start:\n" + tile(0) + "\n" + tile(1) + "\nother: db 1\n", 2,
         36, 0, nullptr},
        {"one tile, CR LF", tile(0, "\r\n"), 1, 17, 0, nullptr},
        {"a label skipped ends the sheet", tile(0) + tile(2), 1, 17, 0, nullptr},
        {"no first tile", tile(1), 0, 0, 0, "no line holds the label \"HERO_0\""},
        {"a later tile cut short", tile(0) + "HERO_1:\n" + db_lines(3) + "ret\n", 0, 0, 23,
         "this is no DB line, where the sprite \"HERO_1\" has 16 DB lines"},
        {"a later tile's rows too short", tile(0) + "HERO_1:\n" + repeated(16, "  DB 1,2,3\n"), 0,
         0, 20, "this DB line holds 3 values, where each DB line of the sprite \"HERO_1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpriteLines found = find_sheet_lines(c.source, "HERO");
        if (!c.error) {
            ASSERT_TRUE(found.ok()) << found.error;
            EXPECT_EQ(found.first, c.first);
            EXPECT_EQ(found.count, c.count);
            continue;
        }
        EXPECT_FALSE(found.ok());
        EXPECT_TRUE(found.error.starts_with(c.error)) << found.error;
        EXPECT_EQ(found.line, c.line);
    }
    EXPECT_EQ(find_sheet_lines(tile(0) + tile(1) + tile(2), "HERO").tiles, 3u);
}

// A sheet of another number of tiles in place of the sheet found: labels it would define a
// second time, and labels of old tiles it would remove, each at its line and column.
TEST(SheetLabelFaults, LabelsAddedTwiceOrRemoved) {
    struct Row {
        const char* name;
        std::string source;
        // Tiles in the new sheet. Above the number found, the added labels can clash with others;
        // below it, the labels past the new end are faults, so going from 4 to 2 reports HERO_2
        // and HERO_3.
        std::size_t tiles;
        // In the order of the source lines, not of the tile numbers: HERO_3 above the sheet is
        // listed before HERO_2 below it.
        std::vector<std::pair<std::size_t, std::size_t>> places;  // line and column of each fault
        const char* first_error;  // the start of the first fault's text
    };
    const std::string two = tile(0) + tile(1);
    // Growing from 2 to 4 tiles needs the labels HERO_2 and HERO_3. HERO_20 is another label, and
    // mov si, HERO_2 uses a label without defining it, so neither is a fault. A definition counts
    // with or without a colon, before equ or db too.
    const Row rows[] = {
        {"as many tiles as before", two, 2, {}, nullptr},
        {"more tiles, their labels free", two + "HERO_20: db 1\nmov si, HERO_2\n", 4, {}, nullptr},
        {"more tiles, a label further down",
         two + "\nenemy: db 1\nHERO_2:\n  db 1\n",
         3,
         {{39, 1}},
         "the label \"HERO_2\" stands here already, and the sheet \"HERO\" now has 3 tiles, "
         "where 2 stood: its tile 2 would take that label a second time, which the assembler "
         "refuses; nothing was written"},
        {"more tiles, labels with data, a constant and above the sheet",
         "  HERO_3 equ 7\n" + two + "HERO_2 db 5\n",
         4,
         {{1, 3}, {38, 1}},
         "the label \"HERO_3\" stands here already"},
        {"more tiles, a skipped label ends the sheet",
         tile(0) + tile(2),
         3,
         {{19, 1}},
         "the label \"HERO_2\" stands here already, and the sheet \"HERO\" now has 3 tiles, "
         "where 1 stood: its tile 2"},
        {"fewer tiles",
         tile(0) + "\n" + tile(1) + tile(2) + tile(3) + "done: ret\n",
         2,
         {{38, 1}, {56, 1}},
         "the sheet \"HERO\" now has 2 tiles, where 4 stood: the update would remove the label "
         "\"HERO_2\" that stands here, which the game's code may use; nothing was written"},
        {"one tile left", two, 1, {{19, 1}}, "the sheet \"HERO\" now has 1 tile, where 2 stood"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The faults depend on the sheet as it stands, so its place has to be found first.
        const SpriteLines place = find_sheet_lines(row.source, "HERO");
        ASSERT_TRUE(place.ok()) << place.error;
        const std::vector<SpriteLines> faults =
            sheet_label_faults(row.source, "HERO", place, row.tiles);
        // ASSERT, as the loop indexes places by the number of faults and the last check reads
        // faults[0].
        ASSERT_EQ(faults.size(), row.places.size());
        for (std::size_t i = 0; i < faults.size(); ++i) {
            EXPECT_EQ(faults[i].line, row.places[i].first) << i;
            EXPECT_EQ(faults[i].column, row.places[i].second) << i;
        }
        if (row.first_error) {
            EXPECT_TRUE(faults[0].error.starts_with(row.first_error)) << faults[0].error;
        }
    }
}

}  // namespace
}  // namespace pixdeck

namespace pixdeck {
namespace {

// "DB        " and 16 values, the last one `last`, as the converter writes a line.
std::string written_line(int last) {
    // With last 1 the values equal those of the old lines in the test below, though the layout
    // differs.
    return "DB        0,0,0,0,0,0,0,0,0,0,0,0,0,0,0," + std::to_string(last) + "\r\n";
}

// Old and new lines are paired in turn when there are as many of one as of the other, and a pair
// with equal values keeps the old line to the byte.
TEST(UpdatedSource, WritesOnlyTheLinesWhoseValuesChange) {
    // Tabs and a comment tell a kept line from a written one, which has neither. A written line
    // replaces the whole old one, so its comment is lost.
    const std::string tab_line = "\t\tDB\t0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1 ; eye\r\n";
    const std::string sprite = "HERO:\r\n" + repeated(16, tab_line) + "after: db 2\r\n";
    struct UpdateCase {
        const char* name;
        std::string source;
        SpriteLines place;
        std::string lines;
        std::string expected;
    };
    SpriteLines sprite_place;
    sprite_place.first = 1;
    sprite_place.count = 16;
    SpriteLines two_tiles;  // the lines after "HERO_0:" of a sheet of two tiles
    two_tiles.first = 1;
    // 16 DB lines, the comment and label of tile 1, and 16 more make 34, as many as the new lines,
    // so they pair one for one.
    two_tiles.count = 34;
    SpriteLines with_blank = two_tiles;  // the same with a blank line between the tiles
    // 35 old lines against 34 new ones do not pair. The whole place is then replaced, which loses
    // the tabs, the comments and the blank line although no value changed.
    with_blank.count = 35;
    // The comment gives the tile's position in the sheet, so a tile that moves changes this line
    // while its DB lines can stay.
    const std::string sheet_tail = "; tile 1 at 16, 0\r\nHERO_1:\r\n";
    // New lines come with CR LF, but a written line takes the line end of the source: in the LF
    // case the first line's last value goes from 1 to 2 and the line ends in LF.
    const UpdateCase cases[] = {
        {"the same values keep every line's layout and comment", sprite, sprite_place,
         repeated(16, written_line(1)), sprite},
        {"one changed line is written, its neighbours kept", sprite, sprite_place,
         repeated(3, written_line(1)) + written_line(7) + repeated(12, written_line(1)),
         "HERO:\r\n" + repeated(3, tab_line) + written_line(7) + repeated(12, tab_line) +
             "after: db 2\r\n"},
        {"a changed line takes the source's LF line ends",
         "HERO:\n" + repeated(16, "  db 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1\n"), sprite_place,
         written_line(2) + repeated(15, written_line(1)),
         "HERO:\nDB        0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2\n" +
             repeated(15, "  db 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1\n")},
        {"a sheet keeps its label and comment lines and the unchanged tile",
         "HERO_0:\r\n" + repeated(16, tab_line) + sheet_tail + repeated(16, tab_line), two_tiles,
         repeated(16, written_line(1)) + sheet_tail + repeated(15, written_line(1)) +
             written_line(3),
         "HERO_0:\r\n" + repeated(16, tab_line) + sheet_tail + repeated(15, tab_line) +
             written_line(3)},
        {"a moved tile's comment line is written anew",
         "HERO_0:\r\n" + repeated(16, tab_line) + sheet_tail + repeated(16, tab_line), two_tiles,
         repeated(16, written_line(1)) + "; tile 1 at 0, 16\r\nHERO_1:\r\n" +
             repeated(16, written_line(1)),
         "HERO_0:\r\n" + repeated(16, tab_line) + "; tile 1 at 0, 16\r\nHERO_1:\r\n" +
             repeated(16, tab_line)},
        {"lines that do not pair one for one are all replaced",
         "HERO_0:\r\n" + repeated(16, tab_line) + "\r\n" + sheet_tail + repeated(16, tab_line),
         with_blank, repeated(16, written_line(1)) + sheet_tail + repeated(16, written_line(1)),
         "HERO_0:\r\n" + repeated(16, written_line(1)) + sheet_tail +
             repeated(16, written_line(1))},
    };
    for (const UpdateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole text is compared, so lines outside the place, such as the first label and the
        // data after the sprite, must come through unchanged.
        EXPECT_EQ(updated_source(c.source, c.place, c.lines), c.expected);
    }
}

}  // namespace
}  // namespace pixdeck
