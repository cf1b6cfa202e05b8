// The colours of a picture that the colour code table has no replacement text for, each named
// once with the first pixel that shows it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "colour.h"
#include "colour_table.h"
#include "db_lines.h"

namespace pixdeck {

// A photograph may miss the table in a million colours: so many lines help no one.
inline constexpr std::size_t kMostMissingListed = 256;

// Collects the missing colours of one picture or of many tiles of it, in the order the converter
// meets them: tile by tile, each row from the top, each row from the left.
class MissingColours {
  public:
    MissingColours();

    // Notes every colour of the 16 x 16 pixels, whose top-left pixel is (x, y) of the picture,
    // that the table has no text for and that no earlier call met.
    void collect(const PicturePixels& pixels, int x, int y, const ColourTable& table);

    // Whether no colour is missing.
    bool empty() const { return count_ == 0; }

    // "pixel (X, Y) has colour C, which the table does not hold", one for each of the first
    // kMostMissingListed colours, then "and N more colours that the table does not hold" when
    // there were more.
    std::vector<std::string> messages() const;

    // Every missing colour, in the order met.
    const std::vector<ColourValue>& values() const { return values_; }

  private:
    struct Missing {
        int x = 0;
        int y = 0;
        ColourValue value = 0;
    };

    std::vector<bool> seen_;
    std::vector<Missing> listed_;
    std::vector<ColourValue> values_;
    std::size_t count_ = 0;
};

}  // namespace pixdeck
