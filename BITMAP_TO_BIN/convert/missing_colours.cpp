/*
 * Gathers the colours that have no replacement text across any number of collect calls, then words
 * them as messages. The seen flags persist between calls, so a colour is noted just once, at the
 * first pixel that shows it.
 */
#include "missing_colours.h"

namespace pixdeck {

MissingColours::MissingColours() = default;

void MissingColours::collect(const PicturePixels& pixels, int x, int y, const ColourTable& table) {
    // One bit for every colour value, 2 MiB: made only for a picture that misses a colour.
    if (seen_.empty()) seen_.resize(static_cast<std::size_t>(kMaxColourValue) + 1);
    const bool transparent_row = has_transparent_row(table);
    for (int row = 0; row < kPictureSize; ++row) {
        for (int column = 0; column < kPictureSize; ++column) {
            // A transparent pixel the table answers for is never missing.
            const ColourValue value = pixels.key(column, row, transparent_row);
            if (value == kTransparentValue) continue;
            const auto index = static_cast<std::size_t>(value);
            // Only missing colours are flagged as seen, so one the table holds is looked up again
            // at each pixel. A row with an empty text counts as missing.
            if (seen_[index] || !table.find_replacement(colour_code(value)).empty()) continue;
            seen_[index] = true;
            // The cap limits the messages alone; values_ and count_ go on growing.
            if (listed_.size() < kMostMissingListed) {
                listed_.push_back({x + column, y + row, value});
            }
            values_.push_back(value);
            ++count_;
        }
    }
}

std::vector<std::string> MissingColours::messages() const {
    std::vector<std::string> lines;
    for (const Missing& m : listed_) {
        lines.push_back("pixel (" + std::to_string(m.x) + ", " + std::to_string(m.y) +
                        ") has colour " + colour_code_and_hex(m.value) +
                        ", which the table does not hold");
    }
    // With 300 missing colours, 256 have their own line and this one says 44 more.
    if (count_ > listed_.size()) {
        lines.push_back("and " + std::to_string(count_ - listed_.size()) +
                        " more colours that the table does not hold");
    }
    return lines;
}

}  // namespace pixdeck
