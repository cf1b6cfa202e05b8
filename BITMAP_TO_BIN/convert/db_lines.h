// A 16 x 16 picture turned into DB lines through the colour code table.
#pragma once

#include <array>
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

  private:
    static std::size_t index(int x, int y) {
        return static_cast<std::size_t>(y * kPictureSize + x);
    }

    std::array<ColourValue, kPictureSize * kPictureSize> values_{};
};

// A pixel whose colour the table has no replacement text for.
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

  private:
    const ColourTable& table_;
    std::unordered_map<ColourValue, const std::string*> found_;
};

// make_shown_db_lines with the texts from `lookup`.
DbResult make_shown_db_lines(const PicturePixels& pixels, ColourLookup& lookup);

namespace for_tests {

// For tests and benchmarks: 16 lines, one a pixel row: "DB" and 8 blanks, the replacement texts
// of the row's pixels joined by ",", CR LF. Each pixel is looked up with find_replacement on its
// colour code; the texts go in as the bytes the table holds, where make_shown_db_lines shows them.
DbResult make_db_lines(const PicturePixels& pixels, const ColourTable& table);

}  // namespace for_tests

}  // namespace pixdeck
