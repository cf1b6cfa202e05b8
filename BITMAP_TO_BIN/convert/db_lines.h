// A 16 x 16 picture turned into DB lines through the colour code table.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>

#include "colour.h"
#include "colour_table.h"

namespace pixdeck {

// The converted picture is 16 x 16 pixels.
inline constexpr int kPictureSize = 16;

// Make Bin writes no DB text larger than this, 4 MB.
inline constexpr std::size_t kMaxDbTextBytes = 4 * 1024 * 1024;

// The colour values of the 16 x 16 pixels, row by row from the top-left corner.
class PicturePixels {
  public:
    // Every pixel in one colour, as an area without a picture shows its background.
    explicit PicturePixels(ColourValue background = 0) { values_.fill(background); }

    // The colour of pixel (x, y), both 0 to 15.
    ColourValue at(int x, int y) const { return values_[index(x, y)]; }
    // Sets the colour of pixel (x, y), both 0 to 15.
    void set(int x, int y, ColourValue value) { values_[index(x, y)] = value; }

    // Whether pixel (x, y) was transparent (alpha below half) before it was composed over the
    // background; at() still gives its composed colour.
    bool transparent(int x, int y) const { return transparent_[index(x, y)]; }
    void set_transparent(int x, int y, bool transparent = true) {
        transparent_[index(x, y)] = transparent;
    }

    // The value pixel (x, y) is looked up by: kTransparentValue for a transparent pixel when
    // `transparent_row` (the table has a kTransparentCode row), else its colour.
    ColourValue key(int x, int y, bool transparent_row) const {
        return transparent_row && transparent(x, y) ? kTransparentValue : at(x, y);
    }

  private:
    static std::size_t index(int x, int y) {
        return static_cast<std::size_t>(y * kPictureSize + x);
    }

    std::array<ColourValue, kPictureSize * kPictureSize> values_{};
    std::bitset<kPictureSize * kPictureSize> transparent_;
};

// Whether the table has a row that answers for transparent pixels: kTransparentCode with a
// replacement text.
bool has_transparent_row(const ColourTable& table);

// A pixel whose colour the table has no replacement text for (never a transparent pixel that the
// table's kTransparentCode row answers for).
struct MissingColour {
    int x = 0;
    int y = 0;
    ColourValue value = 0;

    bool operator==(const MissingColour&) const = default;
};

// The DB text of a picture; or the first pixel (topmost row, then leftmost) whose colour code
// finds no replacement text; or, when every colour is found but the text would be larger than
// kMaxDbTextBytes, a refusal for the user that names its size. Then there is no text.
struct DbResult {
    std::string text;
    std::optional<MissingColour> missing;
    std::string refusal;
};

// The same DB lines in UTF-8 with each replacement text as shown_text shows it, decided text by
// text, so that the lines carry the characters the table shows.
DbResult make_shown_db_lines(const PicturePixels& pixels, const ColourTable& table);

// The replacement texts of colours, each looked up in the table once: for converting many
// pictures, such as the tiles of a sheet, through a table that does not change meanwhile.
class ColourLookup {
  public:
    // Looks colours up in `table`, which must outlive the lookup and stay as it is.
    explicit ColourLookup(const ColourTable& table) : table_(table) {}

    // What find_replacement gives for the colour's code.
    const std::string& replacement(ColourValue value);
    // Whether the table answers for transparent pixels.
    bool transparent_row() const { return transparent_row_; }

  private:
    const ColourTable& table_;
    bool transparent_row_ = has_transparent_row(table_);
    std::unordered_map<ColourValue, const std::string*> found_;
};

// The table that gives each palette index, 0 to 255, its own number: how a picture converts
// whose pixels hold palette indices in place of colours.
ColourTable palette_index_table();

// make_shown_db_lines with the texts from `lookup`.
DbResult make_shown_db_lines(const PicturePixels& pixels, ColourLookup& lookup);

namespace for_tests {

// For tests and benchmarks: 16 lines, one a pixel row: "DB" and 8 blanks, the replacement texts
// of the row's pixels joined by ",", CR LF. Each pixel is looked up with find_replacement on its
// colour code; the texts go in as the bytes the table holds, where make_shown_db_lines shows them.
DbResult make_db_lines(const PicturePixels& pixels, const ColourTable& table);

}  // namespace for_tests

}  // namespace pixdeck
