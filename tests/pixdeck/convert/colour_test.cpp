/*
 * Checks the conversions between a colour's three channels, its single number and its written
 * forms, with tables of cases walked in a loop. The first test builds a number from red, green and
 * blue, compares the texts made from it, then splits it back into the channels it started from.
 * The second goes from typed text to a number, where text that is no colour has to give an empty
 * optional, which keeps it apart from black, 0.
 */
#include "colour.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pixdeck {
namespace {

TEST(ColourValue, RedIsTheLowByteAndReadsAsHex) {
    struct Case {
        int red, green, blue;
        ColourValue value;
        const char* code;
        const char* hex;
        const char* channels;
    };
    // The number is red + 256 * green + 65536 * blue, so 1, 2, 3 gives 1 + 512 + 196608 = 197121.
    // Unequal channels expose a swap that black or white would hide.
    const Case cases[] = {
        {0, 0, 0, 0, "0", "#000000", "#000000: R 0, G 0, B 0"},
        {255, 0, 0, 255, "255", "#FF0000", "#FF0000: R 255, G 0, B 0"},
        {0, 255, 0, 65280, "65280", "#00FF00", "#00FF00: R 0, G 255, B 0"},
        {0, 0, 255, 16711680, "16711680", "#0000FF", "#0000FF: R 0, G 0, B 255"},
        {255, 255, 255, 16777215, "16777215", "#FFFFFF", "#FFFFFF: R 255, G 255, B 255"},
        {1, 2, 3, 1 + 2 * 256 + 3 * 65536, "197121", "#010203", "#010203: R 1, G 2, B 3"},
        {7, 4, 0, 1031, "1031", "#070400", "#070400: R 7, G 4, B 0"},
        {0xAB, 0x0C, 0xF1, 0xF10CAB, "15797419", "#AB0CF1", "#AB0CF1: R 171, G 12, B 241"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(colour_value(c.red, c.green, c.blue), c.value);
        EXPECT_EQ(colour_code(c.value), c.code);
        EXPECT_EQ(colour_hex(c.value), c.hex);
        EXPECT_EQ(colour_code_and_hex(c.value), std::string(c.code) + " (" + c.hex + ")");
        EXPECT_EQ(colour_channels(c.value), c.channels);
        const Rgb rgb = rgb_of(c.value);
        EXPECT_EQ(rgb.red, c.red);
        EXPECT_EQ(rgb.green, c.green);
        EXPECT_EQ(rgb.blue, c.blue);
    }
}

TEST(ColourValueOf, OnlyWholeNumbersInTheColourRange) {
    struct Case {
        const char* code;
        std::optional<ColourValue> value;
    };
    // Outer blanks, leading zeros and a plus sign are accepted. The range ends at 16777215, and
    // twenty nines, too big for 64 bits, must be refused rather than wrap round to some colour.
    const Case cases[] = {
        {"0", 0},
        {"255", 255},
        {"16777215", 16777215},
        {" 255 ", 255},
        {"0255", 255},
        {"+255", 255},
        {"16777216", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"-1", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"+", std::nullopt},
        {"2.5", std::nullopt},
        {"1e3", std::nullopt},
        {"&HFF", std::nullopt},
        {"12 34", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(colour_value_of(c.code), c.value) << c.code;
}

}  // namespace
}  // namespace pixdeck
