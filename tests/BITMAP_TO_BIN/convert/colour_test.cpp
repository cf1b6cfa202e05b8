/*
 * Checks that a colour packs into one number and unpacks again, and that text becomes such a
 * number only when it is a whole decimal number from 0 to 16777215.
 */
#include "colour.h"

#include <gtest/gtest.h>

#include <optional>

namespace pixdeck {
namespace {

TEST(ColourValue, RedIsTheLowByte) {
    struct Case {
        int red, green, blue;
        ColourValue value;
        const char* code;
    };
    // The last row has three different channels, so a swapped pair shows: 1 + 512 + 196608 =
    // 197121.
    const Case cases[] = {
        {0, 0, 0, 0, "0"},
        {255, 0, 0, 255, "255"},
        {0, 255, 0, 65280, "65280"},
        {0, 0, 255, 16711680, "16711680"},
        {255, 255, 255, 16777215, "16777215"},
        {1, 2, 3, 1 + 2 * 256 + 3 * 65536, "197121"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colour_value(c.red, c.green, c.blue), c.value);
        EXPECT_EQ(colour_code(c.value), c.code);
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
    // Blanks around the number, leading zeros and a plus sign are accepted. 16777216 is one past
    // white, and the twenty digits exceed 64 bits, so they must give no value rather than wrap to
    // one.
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
