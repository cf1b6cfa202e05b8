// Colour values of pixels and the colour codes the table is keyed by.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pixdeck {

// A colour as red + 256 * green + 65536 * blue, so 0 to 16,777,215.
using ColourValue = std::int32_t;

inline constexpr ColourValue kMaxColourValue = 0xFFFFFF;

// The colour of every pixel that no picture covers: white, whatever colours the desktop uses, so
// that the DB lines of a small or transparent picture never depend on the theme.
inline constexpr ColourValue kBackgroundColour = 16777215;

// The code of the table row that answers for every pixel whose alpha is below half; without such
// a row those pixels are composed over the background like any other.
inline constexpr std::string_view kTransparentCode = "transparent";

// The value a pixel reads as where the table has a row for kTransparentCode: no colour, so that
// a transparent pixel never takes the value of an opaque colour such as white.
inline constexpr ColourValue kTransparentValue = -1;

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// The colour value of 8-bit channels (each taken modulo 256).
ColourValue colour_value(int red, int green, int blue);

// The channels of a colour value in 0 to 16,777,215.
Rgb rgb_of(ColourValue value);

// The colour code: the plain decimal text of the value, no sign, blank or leading zero;
// kTransparentCode for kTransparentValue.
std::string colour_code(ColourValue value);

// The colour as a person reads it: "#RRGGBB", two upper-case hex digits a channel.
std::string colour_hex(ColourValue value);

// A colour code as every message names a colour: the code and its #RRGGBB, "1031 (#070400)".
std::string colour_code_and_hex(ColourValue value);

// The colour spelt out for a tool tip: "#070400: R 7, G 4, B 0".
std::string colour_channels(ColourValue value);

// The value a code stands for when it reads as a whole number from 0 to 16,777,215 (blanks
// around it, a plus sign and leading zeros allowed); nothing otherwise.
std::optional<ColourValue> colour_value_of(std::string_view code);

}  // namespace pixdeck
