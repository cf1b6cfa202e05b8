#include "db_lines.h"

#include <string_view>
#include <vector>

#include "text_form.h"

namespace pixdeck {

namespace {

constexpr std::string_view kLineStart = "DB        ";
constexpr char kSeparator = ',';
constexpr std::string_view kLineEnd = "\r\n";

enum class TextForm { Stored, Shown };

// One distinct replacement text of the picture and the size it takes in the DB text.
struct PictureText {
    const std::string* stored = nullptr;
    std::size_t size = 0;
    std::string shown;
};

DbResult build_db_lines(const PicturePixels& pixels, const ColourTable& table, TextForm form) {
    // Each pixel's text; a table row answers with the same string each time, so its address
    // tells the distinct texts apart and each is measured and converted once.
    std::array<std::size_t, kPictureSize * kPictureSize> pixel_text{};
    std::vector<PictureText> texts;
    for (int y = 0; y < kPictureSize; ++y) {
        for (int x = 0; x < kPictureSize; ++x) {
            const ColourValue value = pixels.at(x, y);
            const std::string& replacement = table.find_replacement(colour_code(value));
            if (replacement.empty()) return {{}, MissingColour{x, y, value}, {}};
            std::size_t index = 0;
            while (index < texts.size() && texts[index].stored != &replacement) ++index;
            if (index == texts.size()) {
                const std::size_t size =
                    form == TextForm::Shown ? shown_size(replacement) : replacement.size();
                texts.push_back({&replacement, size, {}});
            }
            pixel_text[static_cast<std::size_t>(y * kPictureSize + x)] = index;
        }
    }

    std::size_t total = kPictureSize * (kLineStart.size() + (kPictureSize - 1) + kLineEnd.size());
    for (const std::size_t index : pixel_text) total += texts[index].size;
    if (total > kMaxDbTextBytes) {
        return {{},
                std::nullopt,
                "The DB lines would take " + std::to_string(total) + " bytes, more than the " +
                    std::to_string(kMaxDbTextBytes) +
                    " bytes (4 MB) Make Bin writes. Nothing was written; shorten the "
                    "replacement texts of the picture's colours."};
    }
    if (form == TextForm::Shown) {
        for (PictureText& text : texts) text.shown = shown_text(*text.stored);
    }

    DbResult result;
    std::string& out = result.text;
    out.reserve(total);
    for (int y = 0; y < kPictureSize; ++y) {
        out += kLineStart;
        for (int x = 0; x < kPictureSize; ++x) {
            const PictureText& text =
                texts[pixel_text[static_cast<std::size_t>(y * kPictureSize + x)]];
            out += form == TextForm::Shown ? text.shown : *text.stored;
            if (x != kPictureSize - 1) out += kSeparator;
        }
        out += kLineEnd;
    }
    return result;
}

}  // namespace

DbResult make_db_lines(const PicturePixels& pixels, const ColourTable& table) {
    return build_db_lines(pixels, table, TextForm::Stored);
}

DbResult make_shown_db_lines(const PicturePixels& pixels, const ColourTable& table) {
    return build_db_lines(pixels, table, TextForm::Shown);
}

}  // namespace pixdeck
