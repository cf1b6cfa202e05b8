#include "db_lines.h"

#include <string_view>

namespace pixdeck {

namespace {
constexpr std::string_view kLineStart = "DB        ";
constexpr char kSeparator = ',';
constexpr std::string_view kLineEnd = "\r\n";
}  // namespace

DbResult make_db_lines(const PicturePixels& pixels, const ColourTable& table) {
    DbResult result;
    std::string& text = result.text;
    for (int y = 0; y < kPictureSize; ++y) {
        text += kLineStart;
        for (int x = 0; x < kPictureSize; ++x) {
            const ColourValue value = pixels.at(x, y);
            const std::string& replacement = table.find_replacement(colour_code(value));
            if (replacement.empty()) {
                return {{}, MissingColour{x, y, value}};
            }
            text += replacement;
            if (x != kPictureSize - 1) text += kSeparator;
        }
        text += kLineEnd;
    }
    return result;
}

}  // namespace pixdeck
