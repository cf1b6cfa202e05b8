/*
 * Checks how Tiled maps, in TMX and in JSON, become levels and how a changed level goes back into
 * its map. A TestMap describes a small map and prints it as text, read() parses that text, and
 * expect_small_field() compares the result with the builder's default field. The update tests
 * place the level into a grid, change some cells and hand the grid to update_level_map() together
 * with the original text. Many of them compare whole texts byte for byte, so the builder's layout
 * matters as much as its values. Cells count from 1, a layer's ids from 0: cell 500 is ids[499].
 */
#include "level_map.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "map_builder.h"

namespace mazeplot {
namespace {

using testing::kAppleTile;
using testing::kEmptyTile;
using testing::kHeadTile;
using testing::kMineTile;
using testing::kStoneTile;
using testing::TestLayer;
using testing::TestMap;

// A test that loops over this table expects the same of both formats; where the expected text
// differs, it has to branch on the format, as the label tests do.
constexpr MapFormat kFormats[] = {MapFormat::Tmx, MapFormat::Json};

// The name goes into SCOPED_TRACE: a failure inside a loop would otherwise not tell which format
// was being read.
const char* format_name(MapFormat format) { return format == MapFormat::Tmx ? "tmx" : "json"; }

// A fresh grid must already hold the head at kHeadCell: the round-trip test never places one, yet
// the map written from its grid has to read back, and a map without the head is refused.
LevelGrid quiet_grid() { return LevelGrid{}; }

// The kinds the cells of small_field() hold.
void expect_small_field(const LevelMap& level) {
    // Slot 0 of level.cells is not compared, because cells count from 1. A failing ASSERT_EQ
    // leaves only this helper; the calling test goes on with its next statement.
    for (int index = 1; index <= kCellCount; ++index) {
        // Cells run along rows of 40, so cell 40 ends the first row. The head's cell, in column 0
        // of row 12, is 11 * 40 + 1 = 441.
        const Kind want = index == 1            ? Kind::Apple
                          : index == 40         ? Kind::Stone
                          : index == kCellCount ? Kind::Mine
                          : index == kHeadCell  ? Kind::Head
                                                : Kind::Empty;
        ASSERT_EQ(level.cells[static_cast<std::size_t>(index)], want) << "cell " << index;
    }
}

// The empty default loader is enough for maps that embed their tilesets; a map that names an
// external one needs a loader that returns its text.
MapRead read(const std::string& text, MapFormat format, const TilesetLoader& loader = {}) {
    return read_level_map(text, format, loader);
}

TEST(LevelMap, WritesMapsThatReadBackToTheSameFieldAndLabel) {
    // The fixed seed repeats the same field on each run with one standard library. Another library
    // may spread the numbers differently, so no expectation may name a particular cell.
    std::mt19937 random(21);
    std::uniform_int_distribution<int> pick(0, 3);
    const Kind kinds[] = {Kind::Empty, Kind::Apple, Kind::Mine, Kind::Stone};
    LevelGrid grid = quiet_grid();
    for (int index = 1; index <= kCellCount; ++index) {
        // A random kind at kHeadCell would overwrite the head, and the reader would then refuse
        // the map.
        if (index != kHeadCell) grid.place_kind(index, kinds[pick(random)]);
    }
    // The label holds what the formats must escape: & and < for XML, the quotes for both. The last
    // two bytes are one letter in UTF-8 and must come back unchanged.
    const std::string label = "LEVEL_<&\"7\"> \xC3\xA9";
    for (MapFormat format : kFormats) {
        SCOPED_TRACE(format_name(format));
        const MapRead back = read(write_level_map(grid, label, format), format);
        // What is streamed into an assertion is evaluated only when it fails, so the fault is not
        // touched after a successful read.
        ASSERT_TRUE(back.ok()) << back.fault->message;
        EXPECT_EQ(back.level.label, label);
        EXPECT_TRUE(back.level.has_label);
        for (int index = 1; index <= kCellCount; ++index) {
            ASSERT_EQ(back.level.cells[static_cast<std::size_t>(index)], grid.cell_kind(index))
                << "cell " << index;
        }
    }
}

TEST(LevelMap, ReadsEveryDataEncoding) {
    // In JSON the builder writes "csv" as a plain array of numbers without an "encoding" member;
    // in TMX it is text inside <data>. The three base64 rows go through the same packing in both
    // formats.
    const struct {
        const char* encoding;
        const char* compression;
    } encodings[] = {{"csv", ""}, {"base64", ""}, {"base64", "zlib"}, {"base64", "gzip"}};
    for (MapFormat format : kFormats) {
        for (const auto& e : encodings) {
            SCOPED_TRACE(std::string(format_name(format)) + " " + e.encoding + " " + e.compression);
            TestMap map;
            map.layers[0].encoding = e.encoding;
            map.layers[0].compression = e.compression;
            const MapRead back = read(map.text(format), format);
            ASSERT_TRUE(back.ok()) << back.fault->message;
            expect_small_field(back.level);
            EXPECT_EQ(back.level.label, "LEVEL_7");
        }
    }
}

TEST(LevelMap, TakesKindsFromPropertiesOrElseFromThePlaceInTheTileset) {
    for (MapFormat format : kFormats) {
        SCOPED_TRACE(format_name(format));
        // Flipped and rotated tiles keep their kind; an erased tile is an empty cell.
        TestMap flipped;
        // The three masks together set each of the four top bits once (8 + 6 + 1 = 15), so the
        // reader has to strip all four before it looks a tile up. Here 0x80000004 must read as
        // tile id 4, the apple.
        flipped.layers[0].ids[0] = 0x80000000u | kAppleTile;
        flipped.layers[0].ids[39] = 0x60000000u | kStoneTile;
        flipped.layers[0].ids[kCellCount - 1] = 0x10000000u | kMineTile;
        // Id 0 belongs to no tileset. Cell 6 is empty in the small field anyway, so the expected
        // field stays the same.
        flipped.layers[0].ids[5] = 0;
        MapRead back = read(flipped.text(format), format);
        ASSERT_TRUE(back.ok()) << back.fault->message;
        expect_small_field(back.level);

        // Without "kind" properties the order in the tileset decides: ids 1 to 5 are empty, stone,
        // head, apple and mine, just as the default kinds list has them.
        TestMap by_place;
        by_place.tileset = TestMap::Tileset::NoKinds;
        back = read(by_place.text(format), format);
        ASSERT_TRUE(back.ok()) << back.fault->message;
        expect_small_field(back.level);

        // The property wins over the place: here tile 3 is a mine and tile 4 an apple.
        TestMap swapped;
        swapped.kinds = {{0, ""}, {1, "stone"}, {2, "head"}, {3, "mine"}, {4, "apple"}};
        // Id 5 is tile 4 of the tileset, which is now the apple, so cell 1 still reads as an
        // apple. The last cell gets id 4, tile 3, now the mine. A reader that went by place would
        // mix the two up.
        swapped.layers[0].ids[0] = kMineTile;
        swapped.layers[0].ids[kCellCount - 1] = kAppleTile;
        back = read(swapped.text(format), format);
        ASSERT_TRUE(back.ok()) << back.fault->message;
        expect_small_field(back.level);

        TestMap unlabelled;
        unlabelled.label.reset();
        back = read(unlabelled.text(format), format);
        ASSERT_TRUE(back.ok()) << back.fault->message;
        // An absent label also reads as empty text, so has_label is what tells it from a property
        // with an empty value.
        EXPECT_FALSE(back.level.has_label);
        EXPECT_EQ(back.level.label, "");
    }
}

TEST(LevelMap, ReadsAnExternalTilesetBesideTheMap) {
    TestMap map;
    map.tileset = TestMap::Tileset::External;
    // An external tileset's text carries no first id; that stands in the map, beside the source.
    const std::string tsx = "<?xml version=\"1.0\"?>\n" + map.tsx_body(false) + "\n";
    const std::string tsj =
        "{\"name\":\"cells\", \"tilecount\":5, \"type\":\"tileset\", \"tiles\":["
        "{\"id\":0,\"properties\":[{\"name\":\"kind\",\"value\":\"\"}]},"
        "{\"id\":1,\"properties\":[{\"name\":\"kind\",\"value\":\"stone\"}]},"
        "{\"id\":2,\"properties\":[{\"name\":\"kind\",\"value\":\"head\"}]},"
        "{\"id\":3,\"properties\":[{\"name\":\"kind\",\"value\":\"apple\"}]},"
        "{\"id\":4,\"properties\":[{\"name\":\"kind\",\"value\":\"mine\"}]}]}";
    for (MapFormat format : kFormats) {
        // Both texts are served under the name "cells.tsx", to both map formats. The reader thus
        // has to tell XML from JSON by the content, not by the suffix or the map's own format.
        for (const std::string& tileset : {tsx, tsj}) {
            SCOPED_TRACE(std::string(format_name(format)) + " " + tileset.substr(0, 5));
            std::vector<std::string> asked;
            const MapRead back = read(map.text(format), format, [&](const std::string& source) {
                asked.push_back(source);
                return TilesetFile{tileset, {}};
            });
            ASSERT_TRUE(back.ok()) << back.fault->message;
            expect_small_field(back.level);
            // The loader is asked exactly once and gets the source as the map spells it; resolving
            // it against the map's folder is the loader's task.
            EXPECT_EQ(asked, std::vector<std::string>{"cells.tsx"});
        }
        // The second member of TilesetFile carries the loader's error, and the reader puts the
        // source's name in front of it.
        const MapRead missing = read(map.text(format), format, [](const std::string&) {
            return TilesetFile{{}, "\"/maps/cells.tsx\": No such file or directory"};
        });
        ASSERT_FALSE(missing.ok());
        EXPECT_EQ(missing.fault->message,
                  "cannot read the tileset \"cells.tsx\": \"/maps/cells.tsx\": No such file or "
                  "directory");
        const MapRead broken = read(map.text(format), format, [](const std::string&) {
            return TilesetFile{"<tileset>\n<tile id=\"x\">", {}};
        });
        ASSERT_FALSE(broken.ok());
        EXPECT_EQ(broken.fault->tileset, "cells.tsx");
        EXPECT_EQ(broken.fault->line, 2);
    }
}

// A shape that no level has, made from a good map by one change.
struct Refusal {
    const char* name;
    // Works on the description rather than on the text, so one change serves TMX and JSON alike.
    std::function<void(TestMap&)> change;
    // Compared in full, so it must match the reader's wording to the letter, whichever format the
    // map is in.
    const char* message;
};

// Messages give a place twice: the level's column and row, and Tiled's x and y. The column equals
// x, the row is y + 1. The last cell, ids[1159], has x = 1159 % 40 = 39 and y = 1159 / 40 = 28,
// hence row 29. An entry may break just one rule, or the message would depend on the order of the
// reader's checks.
const Refusal kRefusals[] = {
    {"isometric", [](TestMap& m) { m.orientation = "isometric"; },
     "the map is isometric; a level is an orthogonal map"},
    {"another size", [](TestMap& m) { m.width = 41; },
     "the map is 41 x 29 tiles; a level is 40 x 29"},
    {"other tiles", [](TestMap& m) { m.tile_height = 32; },
     "the map's tiles are 16 x 32 pixels; a level's are 16 x 16"},
    {"infinite", [](TestMap& m) { m.infinite = true; },
     "the map is infinite; a level is a map of 40 x 29 tiles"},
    {"no tile layer", [](TestMap& m) { m.layers.clear(); }, "the map has no tile layer"},
    {"two layers, none named field",
     [](TestMap& m) {
         // A new TestLayer is called "field" by default, so both layers need another name before
         // this case differs from the next one.
         m.layers[0].name = "ground";
         m.layers.push_back(TestLayer{});
         m.layers[1].name = "top";
     },
     "the map has 2 tile layers and none is named \"field\""},
    {"two layers named field", [](TestMap& m) { m.layers.push_back(TestLayer{}); },
     "the map has 2 tile layers named \"field\""},
    {"a smaller layer", [](TestMap& m) { m.layers[0].height = 28; },
     "the layer \"field\" is 40 x 28 tiles; a level is 40 x 29"},
    {"a tile short", [](TestMap& m) { m.layers[0].ids.pop_back(); },
     "the layer \"field\" holds 1159 tiles; a level's layer holds 1160"},
    {"zstd",
     [](TestMap& m) {
         // The builder knows no zstd and packs these ids uncompressed under that name. The refusal
         // must therefore come from the name, before the data is unpacked.
         m.layers[0].encoding = "base64";
         m.layers[0].compression = "zstd";
     },
     "the layer \"field\" is compressed with zstd, which mazeplot does not read; save the map "
     "with zlib or gzip compression, or none"},
    {"an unknown kind", [](TestMap& m) { m.kinds[4].second = "tree"; },
     "the tile at column 39, row 29 (Tiled's x 39, y 28) holds tile 4 of the tileset \"cells\", "
     "whose kind \"tree\" is none of \"\", \"stone\", \"head\", \"apple\" and \"mine\""},
    {"a tile without its kind", [](TestMap& m) { m.kinds.pop_back(); },
     "the tile at column 39, row 29 (Tiled's x 39, y 28) holds tile 4 of the tileset \"cells\", "
     "which has no \"kind\" property"},
    {"a sixth tile by place",
     [](TestMap& m) {
         m.tileset = TestMap::Tileset::NoKinds;
         // Five tiles from first id 1 take the ids 1 to 5, so 6 is the first id past the tileset.
         // Index 2 is the third cell: x 2, y 0.
         m.layers[0].ids[2] = 0 + 5 + 1;
     },
     "the tile at column 2, row 1 (Tiled's x 2, y 0) holds the tile id 6, which no tileset "
     "holds"},
    {"no tileset", [](TestMap& m) { m.tileset = TestMap::Tileset::None; },
     "the map has no tileset"},
    {"the head elsewhere", [](TestMap& m) { m.layers[0].ids[3] = kHeadTile; },
     "a head stands at column 3, row 1 (Tiled's x 3, y 0); the head stands at column 0, row 12 "
     "(Tiled's x 0, y 11) and nowhere else"},
    {"no head", [](TestMap& m) { m.layers[0].ids[kHeadCell - 1] = kAppleTile; },
     "the head must stand at column 0, row 12 (Tiled's x 0, y 11), which holds \"apple\""},
    {"the head one row off",
     [](TestMap& m) {
         // The old head cell is emptied too, so that the field holds one head only and the message
         // is about the place where it stands.
         m.layers[0].ids[kHeadCell - 1] = kEmptyTile;
         // Adding 40 moves one row down: index 440 + 40 = 480 has x 0 and y 12, which is row 13.
         m.layers[0].ids[kHeadCell - 1 + 40] = kHeadTile;
     },
     "a head stands at column 0, row 13 (Tiled's x 0, y 12); the head stands at column 0, row 12 "
     "(Tiled's x 0, y 11) and nowhere else"},
    {"a label of two lines", [](TestMap& m) { m.label = "LEVEL_1\nLEVEL_2"; },
     "the \"label\" property holds a line break, which the level code's first line cannot hold"},
};

TEST(LevelMap, RefusesEveryOtherShapeSayingWhatIsWrong) {
    for (MapFormat format : kFormats) {
        for (const Refusal& refusal : kRefusals) {
            SCOPED_TRACE(std::string(format_name(format)) + ": " + refusal.name);
            // Each refusal starts from a fresh good map, since change() alters the map it is
            // given.
            TestMap map;
            refusal.change(map);
            const MapRead back = read(map.text(format), format);
            ASSERT_FALSE(back.ok());
            EXPECT_EQ(back.fault->message, refusal.message);
            // The wording is the same for both formats but the line is not, so the test asks only
            // that the fault points at some line.
            EXPECT_GT(back.fault->line, 0);
        }
    }
}

TEST(LevelMap, RefusesFilesThatAreNoMaps) {
    const struct {
        MapFormat format;
        const char* text;
        const char* fault;
    } cases[] = {
        {MapFormat::Tmx, "<tileset name=\"x\"/>",
         "src:1: error: the file is no Tiled map: its root element is <tileset>"},
        {MapFormat::Tmx, "<map>\n <layer>\n</map>",
         "src:3:3: error: the file is no well-formed XML: </map> closes <layer>"},
        {MapFormat::Json, "{\"type\":\"tileset\"}",
         "src:1: error: the file is no Tiled map: its type is \"tileset\""},
        {MapFormat::Json, "[1, 2]",
         "src:1: error: the file is no Tiled map: it holds no JSON object"},
        {MapFormat::Json, "{\n\"width\":40,,",
         "src:2:12: error: the file is no well-formed JSON: an object member without a quoted "
         "name"},
        {MapFormat::Tmx, "<map orientation=\"orthogonal\" width=\"forty\"/>",
         "src:1: error: the map has the width \"forty\", which is no whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const MapRead back = read(c.text, c.format);
        ASSERT_FALSE(back.ok());
        EXPECT_EQ(map_fault_text("src", *back.fault), c.fault);
    }
}

// The text with `from` replaced by `to` where it first stands after `after`.
std::string replaced(std::string text, const std::string& after, const std::string& from,
                     const std::string& to) {
    // If `after` is missing, the inner find returns npos, and a search from there finds nothing
    // either.
    const std::size_t at = text.find(from, text.find(after));
    EXPECT_NE(at, std::string::npos) << from;
    // When nothing was found, replace() throws std::out_of_range, which ends the test after the
    // expectation above has printed `from`.
    return text.replace(at, from.size(), to);
}

LevelGrid grid_of(const std::string& text, MapFormat format) {
    LevelGrid grid = quiet_grid();
    const MapRead back = read(text, format);
    // EXPECT and not ASSERT: gtest's fatal assertions return without a value and do not compile in
    // a function that returns one.
    EXPECT_TRUE(back.ok()) << back.fault->message;
    place_level_map(back.level, grid);
    return grid;
}

TEST(LevelMapUpdate, ChangesOnlyTheCellsThatChangedAndTheLabel) {
    TestMap map;
    // Cell 2 holds 2147483649, the empty tile with its top bit set. Writing a plain 1 there would
    // keep the kind but lose the flip.
    map.layers[0].ids[1] = 0x80000000u | kEmptyTile;  // a flipped empty tile stays flipped
    for (MapFormat format : kFormats) {
        SCOPED_TRACE(format_name(format));
        const std::string original = map.text(format);
        LevelGrid grid = grid_of(original, format);

        // With neither a cell nor the label changed, the text must come back identical, down to
        // its spaces and line breaks.
        MapUpdate same = update_level_map(original, format, {}, grid, "LEVEL_7");
        ASSERT_TRUE(same.ok()) << same.fault->message;
        EXPECT_EQ(same.bytes, original);

        // Cell 3 becomes a mine; cell 1, the apple, is emptied.
        grid.place_kind(3, Kind::Mine);
        grid.place_kind(1, Kind::Empty);
        const MapUpdate changed = update_level_map(original, format, {}, grid, "LEVEL_8");
        ASSERT_TRUE(changed.ok()) << changed.fault->message;
        // Searching from the data on keeps the replacement away from equal digits elsewhere in the
        // map.
        const std::string data = format == MapFormat::Tmx ? "<data" : "\"data\"";
        // Cells 1 to 3 go from apple, flipped empty, empty to empty, flipped empty, mine. The
        // flipped tile between the two changed ones must survive.
        std::string want = replaced(original, data, "4,2147483649,1,", "1,2147483649,5,");
        want = replaced(want, "label", "LEVEL_7", "LEVEL_8");
        EXPECT_EQ(changed.bytes, want);
    }
}

TEST(LevelMapUpdate, RepacksBase64InItsOwnCompression) {
    for (MapFormat format : kFormats) {
        for (const char* compression : {"", "zlib", "gzip"}) {
            SCOPED_TRACE(std::string(format_name(format)) + " " + compression);
            TestMap map;
            map.layers[0].encoding = "base64";
            map.layers[0].compression = compression;
            const std::string original = map.text(format);
            LevelGrid grid = grid_of(original, format);
            // Cell 500 is ids[499] in the expected map below.
            grid.place_kind(500, Kind::Stone);
            const MapUpdate update = update_level_map(original, format, {}, grid, "LEVEL_7");
            ASSERT_TRUE(update.ok()) << update.fault->message;
            TestMap want = map;
            want.layers[0].ids[499] = kStoneTile;
            // The whole packed string is compared, so the updater must compress just as
            // base64_tiles() does for the builder; data that merely unpacks to the same ids would
            // fail.
            EXPECT_EQ(update.bytes, want.text(format));
        }
    }
}

TEST(LevelMapUpdate, AddsALabelToAMapWithout) {
    for (MapFormat format : kFormats) {
        SCOPED_TRACE(format_name(format));
        TestMap map;
        map.label.reset();
        const std::string original = map.text(format);
        LevelGrid grid = grid_of(original, format);

        MapUpdate update = update_level_map(original, format, {}, grid, "");
        ASSERT_TRUE(update.ok());
        EXPECT_EQ(update.bytes, original) << "an empty label needs no property";

        update = update_level_map(original, format, {}, grid, "LEVEL_9");
        ASSERT_TRUE(update.ok()) << update.fault->message;
        const MapRead back = read(update.bytes, format);
        ASSERT_TRUE(back.ok()) << back.fault->message;
        EXPECT_EQ(back.level.label, "LEVEL_9");
        expect_small_field(back.level);
        // For TMX the exact place and indentation of the new block are fixed, right behind the
        // <map> start tag. For JSON it is enough that the label reads back.
        if (format == MapFormat::Tmx) {
            const std::string block =
                "\n <properties>\n  <property name=\"label\" value=\"LEVEL_9\"/>\n </properties>";
            EXPECT_EQ(update.bytes, replaced(original, "<map", "\">\n", "\">" + block + "\n"));
        }
    }
    // Into a TMX map's own properties, beside the others.
    const std::string tmx = TestMap{}.tmx();
    // The properties block stays but holds only an author, so the label must join it instead of
    // opening a second block.
    const std::string other = replaced(tmx, "<properties>", "name=\"label\" value=\"LEVEL_7\"",
                                       "name=\"author\" value=\"me\"");
    LevelGrid grid = grid_of(tmx, MapFormat::Tmx);
    const MapUpdate update = update_level_map(other, MapFormat::Tmx, {}, grid, "LEVEL_7");
    ASSERT_TRUE(update.ok());
    EXPECT_EQ(update.bytes, replaced(other, "author", "\"/>\n",
                                     "\"/>\n  <property name=\"label\" value=\"LEVEL_7\"/>\n"));
}

TEST(LevelMapUpdate, GivesAnEmptyLabelPropertyItsValue) {
    const std::string tmx = replaced(TestMap{}.tmx(), "<properties>",
                                     "name=\"label\" value=\"LEVEL_7\"/>", "name=\"label\"/>");
    LevelGrid grid = grid_of(tmx, MapFormat::Tmx);
    // The value attribute is added to the element that is already there, and & has to be written
    // as &amp;.
    const MapUpdate update = update_level_map(tmx, MapFormat::Tmx, {}, grid, "LEVEL_&1");
    ASSERT_TRUE(update.ok()) << update.fault->message;
    EXPECT_EQ(update.bytes, replaced(tmx, "<properties>", "name=\"label\"/>",
                                     "name=\"label\" value=\"LEVEL_&amp;1\"/>"));
}

TEST(LevelMapUpdate, WritesOnlyATileThatReadsBackAsItsKind) {
    // Tile 4 is listed twice: it reads as the first entry's kind, a mine, so no tile is an apple.
    TestMap map;
    map.kinds = {{0, ""}, {1, "stone"}, {2, "head"}, {4, "mine"}, {4, "apple"}};
    // The plain empty field uses only tiles 0 and 2, so the map reads without a fault although
    // tile 3 has no kind here.
    map.layers[0].ids = testing::empty_field();
    const std::string original = map.tmx();
    LevelGrid grid = grid_of(original, MapFormat::Tmx);
    // Picking the entry that says "apple" would write id 5, which reads back as a mine. The update
    // has to fail instead.
    grid.place_kind(7, Kind::Apple);
    const MapUpdate update = update_level_map(original, MapFormat::Tmx, {}, grid, "LEVEL_7");
    ASSERT_FALSE(update.ok());
    EXPECT_EQ(update.fault->message, "the map's tilesets hold no tile of the kind \"apple\"");
}

TEST(LevelMapUpdate, RefusesAKindTheTilesetsLack) {
    for (MapFormat format : kFormats) {
        SCOPED_TRACE(format_name(format));
        TestMap map;
        map.kinds.pop_back();  // no mine
        // The last cell held the mine; left there, its tile without a kind would make the read
        // itself fail before the update is tried.
        map.layers[0].ids[kCellCount - 1] = kEmptyTile;
        const std::string original = map.text(format);
        LevelGrid grid = grid_of(original, format);
        grid.place_kind(7, Kind::Mine);
        const MapUpdate update = update_level_map(original, format, {}, grid, "LEVEL_7");
        ASSERT_FALSE(update.ok());
        EXPECT_EQ(update.fault->message, "the map's tilesets hold no tile of the kind \"mine\"");
    }
}

// The cell tileset need not start at tile id 1: with a first id above 1, or behind a tileset of
// other tiles, a tile's kind counts from its own tileset's first id, and a changed cell gets the
// id counted the same way.
TEST(LevelMap, CountsTileIdsFromTheCellTilesetsFirstId) {
    // With first id 7 the apple is 7 + 4 - 1 = 10. Behind the decor tileset, which takes ids 1 to
    // 20, it is 21 + 4 - 1 = 24.
    const struct {
        const char* name;
        std::uint32_t firstgid;
        bool decor_first;
        TestMap::Tileset tileset;
    } cases[] = {
        {"first id 7", 7, false, TestMap::Tileset::Kinds},
        {"behind a decor tileset", 21, true, TestMap::Tileset::Kinds},
        {"behind a decor tileset, kinds by place", 21, true, TestMap::Tileset::NoKinds},
        {"external, first id 7", 7, false, TestMap::Tileset::External},
    };
    for (MapFormat format : kFormats) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(format_name(format)) + " " + c.name);
            TestMap map;
            map.tileset = c.tileset;
            map.firstgid = c.firstgid;
            map.decor_first = c.decor_first;
            // Has to follow the assignment of firstgid, because it adds that value to the ids of
            // the default field.
            map.shift_ids();
            const std::string tsx = "<?xml version=\"1.0\"?>\n" + map.tsx_body(false) + "\n";
            const TilesetLoader loader = [&](const std::string&) { return TilesetFile{tsx, {}}; };
            const std::string original = map.text(format);
            const MapRead back = read(original, format, loader);
            ASSERT_TRUE(back.ok()) << back.fault->message;
            expect_small_field(back.level);

            LevelGrid grid = quiet_grid();
            place_level_map(back.level, grid);
            grid.place_kind(3, Kind::Mine);
            grid.place_kind(40, Kind::Apple);
            const MapUpdate update = update_level_map(original, format, loader, grid, "LEVEL_7");
            ASSERT_TRUE(update.ok()) << update.fault->message;
            TestMap want = map;
            // Copied from the shifted map, `want` needs its two changed ids counted from the same
            // first id: the mine is 11 for first id 7 and 25 for 21.
            want.layers[0].ids[2] = c.firstgid + kMineTile - 1;
            want.layers[0].ids[39] = c.firstgid + kAppleTile - 1;
            EXPECT_EQ(update.bytes, want.text(format));
        }
    }
}

TEST(LevelMap, PlacesTheLevelIntoAFieldThatHeldAnother) {
    LevelGrid grid = quiet_grid();
    // The small field has neither of these two, so they show whether placing a level also clears
    // or overwrites what stood there before.
    grid.place_kind(2, Kind::Stone);
    grid.place_kind(kCellCount, Kind::Apple);
    const MapRead back = read(TestMap{}.tmx(), MapFormat::Tmx);
    ASSERT_TRUE(back.ok());
    place_level_map(back.level, grid);
    EXPECT_EQ(grid.cell_kind(2), Kind::Empty);
    EXPECT_EQ(grid.cell_kind(1), Kind::Apple);
    EXPECT_EQ(grid.cell_kind(kCellCount), Kind::Mine);
    EXPECT_EQ(grid.cell_kind(kHeadCell), Kind::Head);
}

TEST(LevelMap, KnowsMapsByTheirSuffix) {
    EXPECT_EQ(map_format_of("a/level.tmx"), MapFormat::Tmx);
    // The suffix counts in upper case too.
    EXPECT_EQ(map_format_of("LEVEL.TMJ"), MapFormat::Json);
    EXPECT_EQ(map_format_of("level.json"), MapFormat::Json);
    EXPECT_EQ(map_format_of("level.inc"), std::nullopt);
    // A suffix in a folder's name does not count; only the end of the file's own name does.
    EXPECT_EQ(map_format_of("maps.tmx/level"), std::nullopt);
}

}  // namespace
}  // namespace mazeplot
