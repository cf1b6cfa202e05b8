/*
 * Counts the colours of tiles and sets the counts out as text. Each pixel finds its entry in
 * counts_ through the hash slots, which can be rebuilt from counts_ at any time. Entries are added
 * at the end and never moved, so their order is that of first meeting; sorting is done on a copy,
 * and more tiles can be added afterwards.
 */
#include "colour_census.h"

#include <algorithm>

#include "text_form.h"

namespace pixdeck {

namespace {

// Must be a power of two: slot_of masks with the size less one, and doubling keeps it so.
constexpr std::size_t kFirstSlots = 1024;

// Spreads the colour's bits, so that nearby colours of a gradient fall in distant slots.
std::size_t hash_of(ColourValue value) {
    // Unsigned arithmetic wraps without overflow, and lets the negative kTransparentValue be
    // hashed like any colour.
    return static_cast<std::size_t>(static_cast<std::uint32_t>(value) * 0x9E3779B1u);
}

}  // namespace

// Gives the slot that holds the colour, or the free one where it belongs. slots_ must not be
// empty, and the search ends only because some slots are always free.
std::size_t ColourCensus::slot_of(ColourValue value) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash_of(value) & mask;
    while (slots_[slot] != 0 && counts_[slots_[slot] - 1].value != value) slot = (slot + 1) & mask;
    return slot;
}

void ColourCensus::grow() {
    // A colour's slot depends on the size, so all slots are cleared and every colour is placed
    // anew.
    slots_.assign(slots_.empty() ? kFirstSlots : slots_.size() * 2, 0);
    for (std::size_t index = 0; index < counts_.size(); ++index) {
        slots_[slot_of(counts_[index].value)] = static_cast<std::uint32_t>(index + 1);
    }
}

void ColourCensus::add_tile(const PicturePixels& tile, int origin_x, int origin_y) {
    if (slots_.empty()) grow();
    for (int y = 0; y < kPictureSize; ++y) {
        for (int x = 0; x < kPictureSize; ++x) {
            // Transparent pixels are counted apart, whatever colour they compose to.
            const ColourValue value = tile.key(x, y, true);
            std::size_t slot = slot_of(value);
            if (slots_[slot] == 0) {
                // Keeps at least half the slots free: with 1024 slots the 512th colour still fits,
                // and the 513th doubles them.
                if ((counts_.size() + 1) * 2 > slots_.size()) {
                    grow();
                    // The slot found before growing means nothing in the new layout.
                    slot = slot_of(value);
                }
                counts_.push_back({value, 0, origin_x + x, origin_y + y});
                // Taken after the push, so the size is already the new entry's index plus one.
                slots_[slot] = static_cast<std::uint32_t>(counts_.size());
            }
            ++counts_[slots_[slot] - 1].count;
        }
    }
}

std::vector<ColourCount> ColourCensus::most_frequent_first() const {
    std::vector<ColourCount> sorted = counts_;
    // counts_ is in the order colours were first met; a stable sort keeps it among equals.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ColourCount& a, const ColourCount& b) { return a.count > b.count; });
    return sorted;
}

std::string census_lines(const ColourCensus& census, const ColourTable& table,
                         const std::vector<ColourValue>& palette) {
    const auto padded = [](std::string text, std::size_t width, bool right) {
        // A text wider than its column is kept whole and pushes the rest of the line along.
        if (text.size() >= width) return text;
        const std::string blanks(width - text.size(), ' ');
        return right ? blanks + text : text + blanks;
    };
    std::string lines;
    const bool transparent_row = has_transparent_row(table);
    for (const ColourCount& colour : census.most_frequent_first()) {
        const bool transparent = colour.value == kTransparentValue;
        // kTransparentValue turns into the largest size_t here, so the range test below keeps it
        // from reading the palette.
        const auto index = static_cast<std::size_t>(colour.value);
        // A palette's pixels are counted by index, and shown with the index's colour.
        const ColourValue shown =
            !palette.empty() && index < palette.size() ? palette[index] : colour.value;
        const std::string code = colour_code(colour.value);
        // Looked up by the counted value, not the shown one: with a palette that is the index.
        const std::string& replacement = table.find_replacement(code);
        std::string value = replacement.empty() ? std::string("missing") : shown_text(replacement);
        // Without such a row the table finds nothing, but the pixels still convert through their
        // composed colour, so "missing" would mislead.
        if (transparent && !transparent_row) value = "none: composed on white";
        lines += padded(colour_code(shown), 8, false) + "  " +
                 (transparent ? std::string("-------") : colour_hex(shown)) + "  " +
                 padded(std::to_string(colour.count), 8, true) + "  " +
                 padded("(" + std::to_string(colour.first_x) + ", " +
                            std::to_string(colour.first_y) + ")",
                        12, false) +
                 "  " + value + "\n";
    }
    return lines;
}

}  // namespace pixdeck
