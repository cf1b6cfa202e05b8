#include "db_lines.h"

#include <array>
#include <cstdint>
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

// The distinct texts of a picture's pixels, each once in the order first met, and each pixel's
// place among them: a hash on the text's address, since a table row answers with the same
// string each time. A picture has at most 256 texts, so 512 slots never fill.
class DistinctTexts {
  public:
    // The place of `text` among the distinct texts, which it joins when it is new.
    std::size_t place_of(const std::string* text) {
        std::size_t slot = (reinterpret_cast<std::uintptr_t>(text) >> 3) * 0x9E3779B1u % kSlots;
        while (slots_[slot] != 0) {
            const std::size_t place = slots_[slot] - 1u;
            if (texts_[place] == text) return place;
            slot = (slot + 1) % kSlots;
        }
        texts_[count_] = text;
        slots_[slot] = static_cast<std::uint16_t>(count_ + 1);
        return count_++;
    }

    std::size_t count() const { return count_; }
    const std::string& text(std::size_t place) const { return *texts_[place]; }

  private:
    static constexpr std::size_t kSlots = 2 * kPixelCount;
    std::array<std::uint16_t, kSlots> slots_{};
    std::array<const std::string*, kPixelCount> texts_{};
    std::size_t count_ = 0;
};

// `find(value)` is the replacement text of a colour, the same string each time.
template <typename Find>
DbResult build_db_lines(const PicturePixels& pixels, Find&& find, bool transparent_row,
                        TextForm form) {
    // Each pixel's text, looked up once for each run of one colour; each distinct text is
    // measured and converted once however long.
    std::array<const std::string*, kPixelCount> pixel_text{};
    std::array<std::size_t, kPixelCount> pixel_distinct{};
    DistinctTexts distinct;
    const std::string* run_text = nullptr;
    ColourValue run_value = 0;
    for (int y = 0; y < kPictureSize; ++y) {
        for (int x = 0; x < kPictureSize; ++x) {
            const ColourValue value = pixels.key(x, y, transparent_row);
            if (run_text == nullptr || value != run_value) {
                const std::string& replacement = find(value);
                if (replacement.empty()) return {{}, MissingColour{x, y, value}, {}};
                run_text = &replacement;
                run_value = value;
            }
            const std::size_t pixel = static_cast<std::size_t>(y * kPictureSize + x);
            pixel_text[pixel] = run_text;
            pixel_distinct[pixel] = distinct.place_of(run_text);
        }
    }

    std::array<std::size_t, kPixelCount> size_of{};
    for (std::size_t place = 0; place < distinct.count(); ++place) {
        size_of[place] = form == TextForm::Shown ? shown_size(distinct.text(place))
                                                 : distinct.text(place).size();
    }
    std::size_t total = kPictureSize * (kLineStart.size() + (kPictureSize - 1) + kLineEnd.size());
    for (std::size_t pixel = 0; pixel < kPixelCount; ++pixel)
        total += size_of[pixel_distinct[pixel]];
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
        for (std::size_t place = 0; place < distinct.count(); ++place) {
            shown.push_back(shown_text(distinct.text(place)));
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

// The replacement text of a colour in the table itself.
auto in_table(const ColourTable& table) {
    return [&table](ColourValue value) -> const std::string& {
        return table.find_replacement(colour_code(value));
    };
}

}  // namespace

ColourTable palette_index_table() {
    std::vector<TableRow> rows;
    for (int index = 0; index < 256; ++index) {
        rows.push_back({std::to_string(index), std::to_string(index)});
    }
    return ColourTable(std::move(rows));
}

bool has_transparent_row(const ColourTable& table) {
    return !table.find_replacement(kTransparentCode).empty();
}

DbResult make_shown_db_lines(const PicturePixels& pixels, const ColourTable& table) {
    return build_db_lines(pixels, in_table(table), has_transparent_row(table), TextForm::Shown);
}

const std::string& ColourLookup::replacement(ColourValue value) {
    const auto [entry, added] = found_.try_emplace(value, nullptr);
    if (added) entry->second = &table_.find_replacement(colour_code(value));
    return *entry->second;
}

DbResult make_shown_db_lines(const PicturePixels& pixels, ColourLookup& lookup) {
    return build_db_lines(
        pixels,
        [&lookup](ColourValue value) -> const std::string& { return lookup.replacement(value); },
        lookup.transparent_row(), TextForm::Shown);
}

namespace for_tests {

DbResult make_db_lines(const PicturePixels& pixels, const ColourTable& table) {
    return build_db_lines(pixels, in_table(table), has_transparent_row(table), TextForm::Stored);
}

}  // namespace for_tests

}  // namespace pixdeck
