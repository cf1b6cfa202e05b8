#include "colour_census.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace pixdeck {
namespace {

TEST(ColourCensus, MostFrequentFirstWithTiesInTheOrderFirstMet) {
    PicturePixels tile(16777215);
    tile.set(5, 0, 255);  // red: 2 pixels, met first in row 0
    tile.set(9, 3, 255);
    tile.set(2, 1, 0);  // black: 2 pixels, met after red
    tile.set(3, 1, 0);
    tile.set(0, 2, 65280);  // green: 1 pixel
    ColourCensus census;
    census.add_tile(tile);
    const std::vector<ColourCount> expected = {
        {16777215, 251, 0, 0}, {255, 2, 5, 0}, {0, 2, 2, 1}, {65280, 1, 0, 2}};
    EXPECT_EQ(census.most_frequent_first(), expected);
}

// The first pixel of a colour is where the converter meets it: tile by tile, so a colour of a
// later tile's top row comes after one of an earlier tile's bottom row.
TEST(ColourCensus, FirstPixelsAreInTheSheetAndInTileOrder) {
    PicturePixels left(0);
    left.set(15, 15, 7);
    PicturePixels right(0);
    right.set(0, 0, 9);
    right.set(1, 0, 7);
    ColourCensus census;
    census.add_tile(left, 0, 0);
    census.add_tile(right, 16, 0);
    const std::vector<ColourCount> expected = {{0, 509, 0, 0}, {7, 2, 15, 15}, {9, 1, 16, 0}};
    EXPECT_EQ(census.most_frequent_first(), expected);
}

// The listing an author builds a table from: a row with an empty text counts as missing, as
// Make Bin takes it, and texts appear as the lists show them.
TEST(CensusLines, ColumnsLinedUpWithTheTablesValueOrMissing) {
    PicturePixels tile(16777215);
    tile.set(5, 0, 255);
    tile.set(9, 3, 0);
    tile.set(15, 15, 1031);
    ColourCensus census;
    census.add_tile(tile, 4080, 0);
    const ColourTable table({{"16777215", "0"}, {"255", "caf\xE9"}, {"0", ""}, {"0", "1"}});
    EXPECT_EQ(census_lines(census, table),
              "16777215  #FFFFFF       253  (4080, 0)     0\n"
              "255       #FF0000         1  (4085, 0)     caf\xC3\xA9\n"
              "0         #000000         1  (4089, 3)     missing\n"
              "1031      #070400         1  (4095, 15)    missing\n");
}

// Transparent pixels are a line of their own whatever they compose to, with the value of the
// table's "transparent" row, or saying that they are composed on white without one.
TEST(CensusLines, TransparentPixelsHaveTheirOwnLine) {
    PicturePixels tile(16777215);
    for (int x = 0; x < 3; ++x) tile.set_transparent(x, 2);
    tile.set(5, 5, 0);
    ColourCensus census;
    census.add_tile(tile);
    EXPECT_EQ(census_lines(census, ColourTable({{"16777215", "0"}, {"transparent", "9"}})),
              "16777215  #FFFFFF       252  (0, 0)        0\n"
              "transparent  -------         3  (0, 2)        9\n"
              "0         #000000         1  (5, 5)        missing\n");
    EXPECT_EQ(census_lines(census, ColourTable(std::vector<TableRow>{{"16777215", "0"}})),
              "16777215  #FFFFFF       252  (0, 0)        0\n"
              "transparent  -------         3  (0, 2)        none: composed on white\n"
              "0         #000000         1  (5, 5)        missing\n");
}

TEST(ColourCensus, NoTileNoColours) { EXPECT_TRUE(ColourCensus().most_frequent_first().empty()); }

// Many colours, so that the hash table grows several times and neighbouring colours collide:
// the counts and first pixels of a plain map over the same pixels.
TEST(ColourCensus, AnswersAsAMapOverManyColours) {
    std::mt19937 random(20261225u);
    ColourCensus census;
    std::map<ColourValue, ColourCount> reference;
    std::vector<ColourValue> order;
    for (int tile_index = 0; tile_index < 64; ++tile_index) {
        PicturePixels tile;
        const int origin_x = (tile_index % 8) * 16;
        const int origin_y = (tile_index / 8) * 16;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Half the pixels from a few common colours, half from a wide gradient.
                const ColourValue value = random() % 2 == 0
                                              ? static_cast<ColourValue>(random() % 8) * 1024
                                              : static_cast<ColourValue>(random() % 20000) * 837;
                tile.set(x, y, value);
                auto [entry, added] =
                    reference.try_emplace(value, ColourCount{value, 0, origin_x + x, origin_y + y});
                if (added) order.push_back(value);
                ++entry->second.count;
            }
        }
        census.add_tile(tile, origin_x, origin_y);
    }
    std::vector<ColourCount> expected;
    for (const ColourValue value : order) expected.push_back(reference.at(value));
    std::stable_sort(expected.begin(), expected.end(),
                     [](const ColourCount& a, const ColourCount& b) { return a.count > b.count; });
    const std::vector<ColourCount> census_counts = census.most_frequent_first();
    ASSERT_GT(census_counts.size(), 5000u);
    EXPECT_EQ(census_counts, expected);
}

}  // namespace
}  // namespace pixdeck
