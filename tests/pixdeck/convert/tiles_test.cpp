/*
 * Checks the cutting of a picture into 16 x 16 tiles, the writing of their DB lines, and the
 * laying out of tiles as a sheet again. Sizes go to tile_origins; its origins, a function giving
 * the pixels at an origin, and a colour table go to make_sheet_db_lines, whose result holds a
 * text, a refusal or a list of missing colours. The last two tests go the other way:
 * tile_comment_of reads a tile's place from its comment line, and sheet_layout turns such places
 * into a sheet's size and origins.
 */
#include "tiles.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "missing_colours.h"

namespace pixdeck {
namespace {

// Red is the lowest byte of a colour value and blue the highest, as the messages expected below
// show: 197121 is 0x030201 and prints as #010203.
constexpr ColourValue kWhite = 16777215;

struct OriginsCase {
    int width;
    int height;
    bool whole;
    std::vector<TileOrigin> expected;
};

// Sides round up to whole tiles: 33 x 17 needs three columns and two rows, so six origins, the
// last at (32, 16). A width of 0 gives no origins yet still counts as cutting into whole tiles.
TEST(TileOrigins, RowOfTilesAfterRowEachFromTheLeft) {
    const OriginsCase cases[] = {
        {16, 16, true, {{0, 0}}},
        {48, 16, true, {{0, 0}, {16, 0}, {32, 0}}},
        {16, 32, true, {{0, 0}, {0, 16}}},
        {32, 32, true, {{0, 0}, {16, 0}, {0, 16}, {16, 16}}},
        // A picture that does not cut into whole tiles is covered by tiles past its edges.
        {17, 16, false, {{0, 0}, {16, 0}}},
        {16, 31, false, {{0, 0}, {0, 16}}},
        {8, 8, false, {{0, 0}}},
        {33, 17, false, {{0, 0}, {16, 0}, {32, 0}, {0, 16}, {16, 16}, {32, 16}}},
        {0, 16, true, {}},
    };
    for (const OriginsCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(cuts_into_tiles(c.width, c.height), c.whole);
        EXPECT_EQ(tile_origins(c.width, c.height), c.expected);
    }
}

// The two warnings answer different questions, so a size may call for one, both or neither. 32 x
// 32 loses pixels when a single 16 x 16 area is converted but cuts evenly into tiles; 17 x 16
// loses its last column the first way and needs padding the second. 8 x 32 is short one way and
// over the other, which has a wording of its own.
TEST(SizeWarnings, SayWhichPixelsAreLeftOutOrPadded) {
    struct Case {
        int width;
        int height;
        const char* converted_area;
        const char* padded_tiles;
    };
    const Case cases[] = {
        {16, 16, "", ""},
        {32, 32, "the picture is 32 x 32 pixels: only its top-left 16 x 16 pixels are converted",
         ""},
        {8, 8,
         "the picture is 8 x 8 pixels: the rest of the 16 x 16 pixels are converted as the "
         "background colour 16777215 (#FFFFFF)",
         "the picture is 8 x 8 pixels, not a multiple of 16: the tiles at its right and bottom "
         "edges are padded with the background colour 16777215 (#FFFFFF)"},
        {8, 32,
         "the picture is 8 x 32 pixels: only its top-left part is converted, and the rest of the "
         "16 x 16 pixels as the background colour 16777215 (#FFFFFF)",
         "the picture is 8 x 32 pixels, not a multiple of 16: the tiles at its right edge are "
         "padded with the background colour 16777215 (#FFFFFF)"},
        {16, 15,
         "the picture is 16 x 15 pixels: the rest of the 16 x 16 pixels are converted as the "
         "background colour 16777215 (#FFFFFF)",
         "the picture is 16 x 15 pixels, not a multiple of 16: the tiles at its bottom edge are "
         "padded with the background colour 16777215 (#FFFFFF)"},
        {17, 16, "the picture is 17 x 16 pixels: only its top-left 16 x 16 pixels are converted",
         "the picture is 17 x 16 pixels, not a multiple of 16: the tiles at its right edge are "
         "padded with the background colour 16777215 (#FFFFFF)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(converted_area_warning(c.width, c.height), c.converted_area);
        EXPECT_EQ(padded_tiles_warning(c.width, c.height), c.padded_tiles);
    }
}

TEST(TileCommentLine, NamesTheTileAndItsCornerAndEndsWithCrLf) {
    EXPECT_EQ(tile_comment_line(0, {0, 0}), "; tile 0 at 0, 0\r\n");
    EXPECT_EQ(tile_comment_line(17, {4080, 16}), "; tile 17 at 4080, 16\r\n");
}

// A sheet whose tiles are each one colour, given by the tile's origin.
TilePixels one_colour_tiles(const std::map<std::pair<int, int>, ColourValue>& colours) {
    // The map is captured by copy, since callers pass a temporary that is gone before the function
    // is called. An origin without an entry makes at() throw, so a test also fails if the code
    // asks for a tile that was not listed.
    return [colours](TileOrigin origin) { return PicturePixels(colours.at({origin.x, origin.y})); };
}

// The expected DB lines come from converting the tile alone, so the sheet tests check how tiles
// are joined and not how a DB line is formed.
std::string tile_text(ColourValue colour, const ColourTable& table) {
    return make_shown_db_lines(PicturePixels(colour), table).text;
}

TEST(MakeSheetDbLines, EachTileAfterItsCommentLineInOrder) {
    const ColourTable table({{"16777215", "0"}, {"0", "1"}, {"255", "caf\xe9"}});
    const std::vector<TileOrigin> origins = tile_origins(32, 16);
    const TilePixels pixels = one_colour_tiles({{{0, 0}, 0}, {{16, 0}, 255}});

    const SheetResult sheet = make_sheet_db_lines(origins, pixels, table, true);
    ASSERT_TRUE(sheet.ok());
    // The texts are those Make Bin writes: shown, so the Windows-1252 text arrives as UTF-8.
    EXPECT_EQ(sheet.text, "; tile 0 at 0, 0\r\n" + tile_text(0, table) + "; tile 1 at 16, 0\r\n" +
                              tile_text(255, table));
    // The expected text above comes from the same conversion, so a wrong encoding would appear on
    // both sides of it; this looks for the two UTF-8 bytes of the accented letter directly.
    EXPECT_NE(sheet.text.find("caf\xc3\xa9"), std::string::npos);

    const SheetResult single = make_sheet_db_lines({{0, 0}}, pixels, table, false);
    ASSERT_TRUE(single.ok());
    EXPECT_EQ(single.text, tile_text(0, table));

    // A label goes before each tile: NAME_N on a sheet, before its comment line; NAME alone
    // before a single picture.
    const SheetResult labelled = make_sheet_db_lines(origins, pixels, table, true, "hero.walk");
    ASSERT_TRUE(labelled.ok());
    EXPECT_EQ(labelled.text, "hero.walk_0:\r\n; tile 0 at 0, 0\r\n" + tile_text(0, table) +
                                 "hero.walk_1:\r\n; tile 1 at 16, 0\r\n" + tile_text(255, table));
    const SheetResult one = make_sheet_db_lines({{0, 0}}, pixels, table, false, "HERO");
    ASSERT_TRUE(one.ok());
    EXPECT_EQ(one.text, "HERO:\r\n" + tile_text(0, table));
}

// Colours are found tile by tile in the order of the origins, and row by row inside a tile, so (6,
// 9) comes before (3, 10) although its x is larger. Positions are those of the sheet: 255 at (4,
// 1) of the tile at x 16 is reported at 16 + 4 = 20. Colour 10 returns in the second tile and is
// not repeated.
TEST(MakeSheetDbLines, NamesEveryMissingColourOnceAtItsFirstPixelAndWritesNothing) {
    const ColourTable table({{"16777215", "0"}, {"255", ""}});
    // Tile 0: 197121 at (6, 9), then 10 at (3, 10); tile 1: 10 again, and 255 (an empty text).
    const TilePixels pixels = [](TileOrigin origin) {
        PicturePixels tile(kWhite);
        if (origin.x == 0) {
            tile.set(6, 9, 197121);
            tile.set(3, 10, 10);
            tile.set(15, 15, 197121);
        } else {
            tile.set(0, 0, 10);
            tile.set(4, 1, 255);
        }
        return tile;
    };
    const SheetResult sheet = make_sheet_db_lines(tile_origins(32, 16), pixels, table, true);
    EXPECT_FALSE(sheet.ok());
    EXPECT_EQ(sheet.text, "");
    EXPECT_EQ(sheet.refusal, "");
    EXPECT_EQ(sheet.missing,
              (std::vector<std::string>{
                  "pixel (6, 9) has colour 197121 (#010203), which the table does not hold",
                  "pixel (3, 10) has colour 10 (#0A0000), which the table does not hold",
                  "pixel (20, 1) has colour 255 (#FF0000), which the table does not hold",
              }));
}

// Tile 1 asks for a text of 20000 characters at each of its 256 pixels, over five million in all.
// Tile 0 is short, but one tile over the limit refuses the whole sheet. The check stops before the
// size that the message gives.
TEST(MakeSheetDbLines, ATileTooLargeForMakeBinIsRefused) {
    const ColourTable table({{"16777215", std::string(20000, 'x')}, {"0", "1"}});
    const SheetResult sheet = make_sheet_db_lines(
        tile_origins(32, 16), one_colour_tiles({{{0, 0}, 0}, {{16, 0}, kWhite}}), table, true);
    EXPECT_EQ(sheet.text, "");
    EXPECT_TRUE(sheet.refusal.starts_with("The DB lines would take ")) << sheet.refusal;
}

TEST(MissingColours, ListsTheFirst256ColoursAndCountsTheRest) {
    const ColourTable table(std::vector<TableRow>{{"16777215", "0"}});
    MissingColours missing;
    EXPECT_TRUE(missing.empty());
    for (int tile = 0; tile < 2; ++tile) {
        PicturePixels pixels;
        for (int y = 0; y < kPictureSize; ++y) {
            // Tile 0 takes the values 0 to 255 and tile 1 the values 256 to 511, so the 512
            // colours all differ and a value tells where it stands: 17 is 1 * 16 + 1, pixel (1,
            // 1).
            for (int x = 0; x < kPictureSize; ++x) pixels.set(x, y, tile * 256 + y * 16 + x);
        }
        missing.collect(pixels, tile * 16, 0, table);
        // A second look at the same colours adds nothing.
        missing.collect(pixels, tile * 16, 16, table);
    }
    EXPECT_FALSE(missing.empty());
    const std::vector<std::string> lines = missing.messages();
    // The one line beyond the limit is the count of the rest. The size is asserted first because
    // the indexing below relies on it.
    ASSERT_EQ(lines.size(), kMostMissingListed + 1);
    EXPECT_EQ(lines[0], "pixel (0, 0) has colour 0 (#000000), which the table does not hold");
    EXPECT_EQ(lines[17], "pixel (1, 1) has colour 17 (#110000), which the table does not hold");
    EXPECT_EQ(lines[255], "pixel (15, 15) has colour 255 (#FF0000), which the table does not hold");
    EXPECT_EQ(lines[256], "and 256 more colours that the table does not hold");
}

}  // namespace
}  // namespace pixdeck

namespace pixdeck {
namespace {

TEST(TileCommentOf, ReadsBackTheLineTileCommentLineWrites) {
    for (const auto& [tile, origin] : std::vector<std::pair<std::size_t, TileOrigin>>{
             {0, {0, 0}}, {7, {48, 16}}, {255, {4080, 4080}}}) {
        std::string line = tile_comment_line(tile, origin);
        line.erase(line.size() - 2);  // without its CR LF
        const auto read = tile_comment_of("  " + line + "\t");
        ASSERT_TRUE(read) << line;
        EXPECT_EQ(read->first, tile);
        EXPECT_EQ(read->second, origin);
    }
    // Near misses of the written form: the reader wants the exact spacing, two numbers without a
    // sign and nothing after them, and 9999999999, which does not fit in a 32-bit int, is turned
    // down rather than wrapped.
    for (const char* other :
         {"; tile 1 at 16", "; tile 1 at 16, 0 x", ";tile 1 at 16, 0", "; tile x at 16, 0",
          "; tile 1 at -16, 0", "; tile 1 at 16,0", "; tile 1 at 9999999999, 0", "; the hero"}) {
        EXPECT_FALSE(tile_comment_of(other)) << other;
    }
}

// The given places count only when columns is 0 and each tile has its own place on the 16-pixel
// grid; one absent, repeated or off-grid place drops them all, and the tiles are set in rows. A
// sheet laid out by places reaches to the farthest tile edges, so (0, 0) and (32, 16) make 48 x
// 32.
TEST(SheetLayout, ThePlacesTheCommentsGiveElseRowsOfColumns) {
    using Given = std::vector<std::optional<TileOrigin>>;
    struct LayoutCase {
        const char* name;
        // One entry for each tile in order, empty where the tile came without a place.
        Given given;
        int columns;
        int width;
        int height;
        std::vector<TileOrigin> origins;
    };
    const Given three(3, std::nullopt);
    const LayoutCase cases[] = {
        {"a 2 x 2 sheet as --tiles cut it",
         {TileOrigin{0, 0}, TileOrigin{16, 0}, TileOrigin{0, 16}, TileOrigin{16, 16}},
         0,
         32,
         32,
         {{0, 0}, {16, 0}, {0, 16}, {16, 16}}},
        {"places with a gap keep the gap",
         {TileOrigin{0, 0}, TileOrigin{32, 16}},
         0,
         48,
         32,
         {{0, 0}, {32, 16}}},
        {"one tile without a place: a row",
         {TileOrigin{0, 16}, std::nullopt},
         0,
         32,
         16,
         {{0, 0}, {16, 0}}},
        {"two tiles in one place: a row",
         {TileOrigin{0, 0}, TileOrigin{0, 0}},
         0,
         32,
         16,
         {{0, 0}, {16, 0}}},
        {"a place off the 16-pixel grid: a row", {TileOrigin{8, 0}}, 0, 16, 16, {{0, 0}}},
        {"--columns over the places",
         {TileOrigin{0, 0}, TileOrigin{16, 0}},
         1,
         16,
         32,
         {{0, 0}, {0, 16}}},
        {"three tiles, two a row", three, 2, 32, 32, {{0, 0}, {16, 0}, {0, 16}}},
        {"columns beyond the tiles widen the sheet", three, 4, 64, 16, {{0, 0}, {16, 0}, {32, 0}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SheetLayout layout = sheet_layout(c.given, c.columns);
        EXPECT_EQ(layout.width, c.width);
        EXPECT_EQ(layout.height, c.height);
        EXPECT_EQ(layout.origins, c.origins);
    }
    // Without places, a sheet 16 tiles wide: 20 tiles make two rows, 3 tiles one of 3.
    const SheetLayout twenty = sheet_layout(Given(20, std::nullopt), 0);
    EXPECT_EQ(twenty.width, 256);
    EXPECT_EQ(twenty.height, 32);
    EXPECT_EQ(twenty.origins[16], (TileOrigin{0, 16}));
    EXPECT_EQ(sheet_layout(three, 0).width, 48);
}

}  // namespace
}  // namespace pixdeck
