/*
 * Tests the two forms in which a map layer carries its tile ids: base64, plain or packed with zlib
 * or gzip, and comma-separated numbers. Both readers take the largest number of ids allowed and
 * report a fault as text in the result. Known texts are read, ids are packed and read back, and
 * broken input must be refused with the right words.
 */
#include "layer_data.h"

#include <gtest/gtest.h>

namespace mazeplot {
namespace {

// Little-endian ids 1 and 0x80000002, each packed by another program's base64, zlib and gzip.
struct PackedCase {
    const char* name;
    const char* text;
    Compression compression;
};

TEST(LayerData, ReadsWhatOtherProgramsPacked) {
    const PackedCase cases[] = {
        {"plain", "AQAAAAIAAIA=", Compression::None},
        {"plain with Tiled's white space", "\n   AQAAAAIAAIA=\n  ", Compression::None},
        {"zlib", "eJxjZGBgYGJgaAAAAJgAhA==", Compression::Zlib},
        {"gzip", "H4sIAAAAAAACA2NkYGBgYmBoAABclDnuCAAAAA==", Compression::Gzip},
    };
    for (const PackedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit of 10 is above the two ids held, so it plays no part here.
        const LayerTiles tiles = read_base64_tiles(c.text, c.compression, 10);
        ASSERT_TRUE(tiles.ok()) << tiles.error;
        EXPECT_EQ(tiles.ids, (std::vector<std::uint32_t>{1, 0x80000002u}));
    }
}

TEST(LayerData, PacksWhatItReadsBack) {
    // The extremes 0 and 0xFFFFFFFF show that all 32 bits survive. There are eight ids and the
    // limit below is 8, so a layer that is exactly full must pass.
    const std::vector<std::uint32_t> ids = {0, 1, 5, 0xFFFFFFFFu, 0x40000003u, 7, 7, 7};
    for (Compression compression : {Compression::None, Compression::Zlib, Compression::Gzip}) {
        SCOPED_TRACE(static_cast<int>(compression));
        const LayerTiles tiles = read_base64_tiles(base64_tiles(ids, compression), compression, 8);
        ASSERT_TRUE(tiles.ok()) << tiles.error;
        EXPECT_EQ(tiles.ids, ids);
    }
}

TEST(LayerData, RefusesBrokenData) {
    struct Case {
        const char* name;
        const char* text;
        Compression compression;
        std::size_t limit;
        const char* error;
    };
    // Each row breaks one rule. "AQAA*AAA" has a proper length of eight, so the star alone is at
    // fault; "AQAAA" has five characters, where base64 comes in fours; "AQAA" is sound base64, but
    // its 3 bytes do not fill a four-byte id. The same two-id texts that are read above fail here
    // under a limit of 1.
    const Case cases[] = {
        {"no base64", "AQAA*AAA", Compression::None, 10, "a character that is no base64: \"*\""},
        {"after padding", "AQ==AQ==", Compression::None, 10, "base64 that goes on after its"},
        {"cut base64", "AQAAA", Compression::None, 10, "base64 cut short"},
        {"not whole ids", "AQAA", Compression::None, 10, "3 bytes, which is no whole number"},
        {"too many ids", "AQAAAAIAAIA=", Compression::None, 1, "more tile ids than a level has"},
        {"zlib cut short", "eJxjZGBgYGJg", Compression::Zlib, 10,
         "the zlib data cannot be unpacked"},
        {"gzip read as zlib", "H4sIAAAAAAACA2NkYGBgYmBoAABclDnuCAAAAA==", Compression::Zlib, 10,
         "the zlib data cannot be unpacked"},
        {"zlib read as gzip", "eJxjZGBgYGJgaAAAAJgAhA==", Compression::Gzip, 10,
         "the gzip data cannot be unpacked"},
        {"unpacks beyond the level", "eJxjZGBgYGJgaAAAAJgAhA==", Compression::Zlib, 1,
         "unpacks to more tiles than a level has"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LayerTiles tiles = read_base64_tiles(c.text, c.compression, c.limit);
        // `error` is a part of the message, so the words around it are free to change.
        EXPECT_NE(tiles.error.find(c.error), std::string::npos) << tiles.error;
        // A refused text leaves no partial list of ids behind.
        EXPECT_TRUE(tiles.ids.empty());
    }
}

TEST(LayerData, ReadsCsvWithTheOffsetsOfItsNumbers) {
    const std::string text = "\n1,2,\r\n 30 ,4\n";
    const CsvTiles tiles = read_csv_tiles(text, 4);
    ASSERT_TRUE(tiles.ok()) << tiles.error;
    ASSERT_EQ(tiles.numbers.size(), 4u);
    EXPECT_EQ(tiles.numbers[2].value, 30u);
    // Begin and end point into the text as given, with end one past the last digit: the 30 stands
    // at offsets 8 and 9, so they are 8 and 10, and the spaces round it stay outside.
    EXPECT_EQ(text.substr(tiles.numbers[2].begin, tiles.numbers[2].end - tiles.numbers[2].begin),
              "30");
    EXPECT_EQ(tiles.numbers[3].value, 4u);
}

// 4294967296 is 2^32, one more than an id can hold, and the last row has five ids for a limit of
// four.
TEST(LayerData, RefusesBrokenCsv) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"1,2;3", "\";\" between two tile ids"},         {"1,,3", "\",\" where a tile id belongs"},
        {"1,-3", "\"-\" where a tile id belongs"},       {"1,4294967296", "larger than 32 bits"},
        {"1,2,3,4,5", "more tile ids than a level has"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CsvTiles tiles = read_csv_tiles(c.text, 4);
        EXPECT_NE(tiles.error.find(c.error), std::string::npos) << tiles.error;
    }
}

}  // namespace
}  // namespace mazeplot
