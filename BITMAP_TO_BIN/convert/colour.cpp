#include "colour.h"

namespace pixdeck {

namespace {
bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

ColourValue colour_value(int red, int green, int blue) {
    return (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16;
}

Rgb rgb_of(ColourValue value) { return {value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF}; }

std::string colour_code(ColourValue value) { return std::to_string(value); }

std::optional<ColourValue> colour_value_of(std::string_view code) {
    while (!code.empty() && is_blank(code.front())) code.remove_prefix(1);
    while (!code.empty() && is_blank(code.back())) code.remove_suffix(1);
    if (!code.empty() && code.front() == '+') code.remove_prefix(1);
    if (code.empty()) return std::nullopt;
    ColourValue value = 0;
    for (const char c : code) {
        if (!is_digit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > kMaxColourValue) return std::nullopt;
    }
    return value;
}

}  // namespace pixdeck
