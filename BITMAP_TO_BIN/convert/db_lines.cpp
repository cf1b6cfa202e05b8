#include "db_lines.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "text_form.h"

namespace pixdeck {

namespace {

constexpr std::string_view kLineStart = "DB        ";
constexpr char kSeparator = ',';
constexpr std::string_view kLineEnd = "\r\n";

enum class TextForm { Stored, Shown };

constexpr std::size_t kPixelCount = kPictureSize * kPictureSize;

DbResult build_db_lines(const PicturePixels& pixels, const ColourTable& table, TextForm form) {
    // Each pixel's text. A table row answers with the same string each time, so the addresses
    // tell the distinct texts apart, and each is measured and converted once however long.
    std::array<const std::string*, kPixelCount> pixel_text{};
    for (int y = 0; y < kPictureSize; ++y) {
        for (int x = 0; x < kPictureSize; ++x) {
            const ColourValue value = pixels.at(x, y);
            const std::string& replacement = table.find_replacement(colour_code(value));
            if (replacement.empty()) return {{}, MissingColour{x, y, value}, {}};
            pixel_text[static_cast<std::size_t>(y * kPictureSize + x)] = &replacement;
        }
    }
    std::array<const std::string*, kPixelCount> distinct = pixel_text;
    std::sort(distinct.begin(), distinct.end(), std::less<>());
    const auto distinct_end = std::unique(distinct.begin(), distinct.end());
    const auto distinct_of = [&](const std::string* text) {
        return static_cast<std::size_t>(
            std::lower_bound(distinct.begin(), distinct_end, text, std::less<>()) -
            distinct.begin());
    };

    std::array<std::size_t, kPixelCount> size_of{};
    for (auto text = distinct.begin(); text != distinct_end; ++text) {
        size_of[static_cast<std::size_t>(text - distinct.begin())] =
            form == TextForm::Shown ? shown_size(**text) : (*text)->size();
    }
    std::size_t total = kPictureSize * (kLineStart.size() + (kPictureSize - 1) + kLineEnd.size());
    std::array<std::size_t, kPixelCount> pixel_distinct{};
    for (std::size_t pixel = 0; pixel < kPixelCount; ++pixel) {
        pixel_distinct[pixel] = distinct_of(pixel_text[pixel]);
        total += size_of[pixel_distinct[pixel]];
    }
    if (total > kMaxDbTextBytes) {
        return {{},
                std::nullopt,
                "The DB lines would take " + std::to_string(total) + " bytes, more than the " +
                    std::to_string(kMaxDbTextBytes) +
                    " bytes (4 MB) Make Bin writes. Nothing was written; shorten the "
                    "replacement texts of the picture's colours."};
    }
    std::vector<std::string> shown;
    if (form == TextForm::Shown) {
        for (auto text = distinct.begin(); text != distinct_end; ++text) {
            shown.push_back(shown_text(**text));
        }
    }

    DbResult result;
    std::string& out = result.text;
    out.reserve(total);
    for (int y = 0; y < kPictureSize; ++y) {
        out += kLineStart;
        for (int x = 0; x < kPictureSize; ++x) {
            const std::size_t pixel = static_cast<std::size_t>(y * kPictureSize + x);
            out += form == TextForm::Shown ? shown[pixel_distinct[pixel]] : *pixel_text[pixel];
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
