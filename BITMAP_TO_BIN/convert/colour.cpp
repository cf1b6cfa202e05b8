/*
 * Packs three channels into one number, red in the lowest byte, takes them apart again, and turns
 * values into text and back. The hex and channel texts go through rgb_of, while the decimal code
 * is the number itself.
 */
#include "colour.h"

namespace pixdeck {

namespace {
bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

ColourValue colour_value(int red, int green, int blue) {
    // The masks keep a channel from spilling into the next one. Red 7, green 4, blue 0 give 7 + 4
    // * 256 = 1031.
    return (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16;
}

Rgb rgb_of(ColourValue value) { return {value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF}; }

std::string colour_code(ColourValue value) {
    if (value == kTransparentValue) return std::string(kTransparentCode);
    return std::to_string(value);
}

// kTransparentValue has all bits set and would read "#FFFFFF" like white, so a caller that must
// tell them apart checks for it first.
std::string colour_hex(ColourValue value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    const Rgb rgb = rgb_of(value);
    std::string hex = "#";
    for (const int channel : {rgb.red, rgb.green, rgb.blue}) {
        hex += kDigits[channel >> 4];
        hex += kDigits[channel & 0xF];
    }
    return hex;
}

std::string colour_code_and_hex(ColourValue value) {
    return colour_code(value) + " (" + colour_hex(value) + ")";
}

std::string colour_channels(ColourValue value) {
    const Rgb rgb = rgb_of(value);
    return colour_hex(value) + ": R " + std::to_string(rgb.red) + ", G " +
           std::to_string(rgb.green) + ", B " + std::to_string(rgb.blue);
}

std::optional<ColourValue> colour_value_of(std::string_view code) {
    while (!code.empty() && is_blank(code.front())) code.remove_prefix(1);
    while (!code.empty() && is_blank(code.back())) code.remove_suffix(1);
    // One plus sign is dropped, after the blanks: "+" alone gives nothing, and "+ 5" fails at the
    // blank.
    if (!code.empty() && code.front() == '+') code.remove_prefix(1);
    if (code.empty()) return std::nullopt;
    ColourValue value = 0;
    for (const char c : code) {
        if (!is_digit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
        // Tested after each digit, so the value multiplied is at most 16,777,215 and the result at
        // most 167,772,159, which fits 32 bits however long the code is.
        if (value > kMaxColourValue) return std::nullopt;
    }
    return value;
}

}  // namespace pixdeck
