// How often each colour occurs in the pixels the converter reads, most frequent first: what an
// author needs to build the table for a new picture or sheet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "colour.h"
#include "colour_table.h"
#include "db_lines.h"

namespace pixdeck {

// One colour of a census: how many pixels show it and the first of them in reading order.
struct ColourCount {
    ColourValue value = 0;
    std::size_t count = 0;
    int first_x = 0;
    int first_y = 0;

    bool operator==(const ColourCount&) const = default;
};

// Counts colours tile by tile, in the order the converter reads them, transparent pixels as
// kTransparentValue; each pixel costs one
// lookup in a hash table sized to the colours seen, so a census is linear in the pixels.
class ColourCensus {
  public:
    // Counts the 256 pixels of a tile whose top-left pixel stands at (origin_x, origin_y).
    void add_tile(const PicturePixels& tile, int origin_x = 0, int origin_y = 0);

    // The colours seen, most frequent first; colours of equal count in the order first met.
    std::vector<ColourCount> most_frequent_first() const;

  private:
    void grow();
    std::size_t slot_of(ColourValue value) const;

    // Open addressing over the colours seen: slots_ holds the index into counts_ plus one, 0
    // for a free slot; its size is a power of two at least twice the colours held.
    std::vector<std::uint32_t> slots_;
    std::vector<ColourCount> counts_;
};

// One line for each colour of the census, most frequent first: the colour code, its #RRGGBB,
// the pixel count, the first pixel and the replacement text the table gives it as the table
// shows it, or "missing" when the table gives none; columns lined up, LF line ends. Transparent
// pixels have a line of their own, coded kTransparentCode. With a palette the census counts
// palette indices, each shown with the palette's colour and the table's value for the index.
std::string census_lines(const ColourCensus& census, const ColourTable& table,
                         const std::vector<ColourValue>& palette = {});

}  // namespace pixdeck
