/*
 * Cuts a picture into square tiles of kPictureSize pixels a side, writes them as DB text, and
 * works out where tiles go when they are laid out as a sheet. Tiles are numbered from 0, row by
 * row from the top left, and that number links a tile's origin, label and comment line.
 * tile_comment_line and tile_comment_of are a pair, one writing a tile's place and the other
 * reading it back. make_sheet_db_lines joins the parts: it asks a callback for each tile's pixels
 * and returns the text, the messages about missing colours, or a refusal.
 */
#include "tiles.h"

#include <algorithm>
#include <set>
#include <string>

#include "missing_colours.h"

namespace pixdeck {

bool cuts_into_tiles(int width, int height) {
    // Zero passes as a multiple of the tile size, although tile_origins gives no tiles for such a
    // picture.
    return width >= 0 && height >= 0 && width % kPictureSize == 0 && height % kPictureSize == 0;
}

std::vector<TileOrigin> tile_origins(int width, int height) {
    std::vector<TileOrigin> origins;
    if (width <= 0 || height <= 0) return origins;
    // Rounds up, so that a partly filled tile at an edge counts: with tiles of 16 pixels, a side
    // of 40 gives (40 + 15) / 16 = 3.
    const auto tiles_across = [](int side) {
        return static_cast<std::size_t>((side + kPictureSize - 1) / kPictureSize);
    };
    origins.reserve(tiles_across(width) * tiles_across(height));
    // The order here decides the tile numbers, since a tile's index in this list is its number
    // later. The last tile of a row or column may reach past the picture: a width of 40 gives x =
    // 0, 16 and 32.
    for (int y = 0; y < height; y += kPictureSize) {
        for (int x = 0; x < width; x += kPictureSize) origins.push_back({x, y});
    }
    return origins;
}

namespace {

std::string size_text(int width, int height) {
    return "the picture is " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

std::string background_text() {
    return "the background colour " + colour_code_and_hex(kBackgroundColour);
}

}  // namespace

std::string converted_area_warning(int width, int height) {
    // Both can hold at once: with tiles of 16 pixels, a 40 x 10 picture loses its right part and
    // is padded below. Neither holds at exactly the tile size, which gives the empty text.
    const bool cut = width > kPictureSize || height > kPictureSize;
    const bool padded = width < kPictureSize || height < kPictureSize;
    const std::string area = std::to_string(kPictureSize) + " x " + std::to_string(kPictureSize);
    if (cut && padded) {
        return size_text(width, height) +
               ": only its top-left part is converted, and the rest of the " + area +
               " pixels as " + background_text();
    }
    if (cut)
        return size_text(width, height) + ": only its top-left " + area + " pixels are converted";
    if (padded) {
        return size_text(width, height) + ": the rest of the " + area +
               " pixels are converted as " + background_text();
    }
    return {};
}

std::string padded_tiles_warning(int width, int height) {
    // For sides of zero or more, getting past this test means that at least one side leaves a
    // remainder, so "bottom edge" below is right whenever the right edge is not concerned.
    if (cuts_into_tiles(width, height)) return {};
    const bool right = width % kPictureSize != 0;
    const bool bottom = height % kPictureSize != 0;
    const std::string edges = right && bottom ? "right and bottom edges"
                              : right         ? "right edge"
                                              : "bottom edge";
    return size_text(width, height) + ", not a multiple of " + std::to_string(kPictureSize) +
           ": the tiles at its " + edges + " are padded with " + background_text();
}

// tile_comment_of matches this wording piece by piece, down to the blanks, so the two must change
// together.
std::string tile_comment_line(std::size_t tile, TileOrigin origin) {
    return "; tile " + std::to_string(tile) + " at " + std::to_string(origin.x) + ", " +
           std::to_string(origin.y) + "\r\n";
}

namespace {

// Reads the digits at the start of `text` (at most nine, so that any place fits an int) and
// removes them from it.
std::optional<int> take_number(std::string_view& text) {
    std::size_t length = 0;
    int number = 0;
    while (length < text.size() && length < 10 && text[length] >= '0' && text[length] <= '9') {
        number = number * 10 + (text[length] - '0');
        ++length;
    }
    if (length == 0 || length > 9) return std::nullopt;
    text.remove_prefix(length);
    return number;
}

bool take_text(std::string_view& text, std::string_view expected) {
    // On a mismatch the text is left as it was; on a match the next read starts right after the
    // expected piece.
    if (!text.starts_with(expected)) return false;
    text.remove_prefix(expected.size());
    return true;
}

}  // namespace

// Trims blanks and tabs, then takes the pieces off the front in the order they were written: ";
// tile 3 at 16, 0" gives tile 3 at x 16, y 0. The line must come without its line end, since a
// "\r" left after the last number makes it no tile comment.
std::optional<std::pair<std::size_t, TileOrigin>> tile_comment_of(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    std::string_view rest = line.substr(first, line.find_last_not_of(" \t") + 1 - first);
    if (!take_text(rest, "; tile ")) return std::nullopt;
    const std::optional<int> tile = take_number(rest);
    if (!tile || !take_text(rest, " at ")) return std::nullopt;
    const std::optional<int> x = take_number(rest);
    if (!x || !take_text(rest, ", ")) return std::nullopt;
    const std::optional<int> y = take_number(rest);
    if (!y || !rest.empty()) return std::nullopt;
    return std::pair{static_cast<std::size_t>(*tile), TileOrigin{*x, *y}};
}

// Uses the given places only if no column count is asked for and every tile has its own distinct
// place on the tile grid. Otherwise all of them are ignored, and the tiles are laid out in rows in
// their order.
SheetLayout sheet_layout(const std::vector<std::optional<TileOrigin>>& given, int columns) {
    SheetLayout layout;
    const bool all_given =
        columns == 0 && !given.empty() &&
        std::all_of(given.begin(), given.end(), [](const std::optional<TileOrigin>& origin) {
            return origin && origin->x % kPictureSize == 0 && origin->y % kPictureSize == 0;
        });
    if (all_given) {
        std::set<std::pair<int, int>> taken;
        for (const std::optional<TileOrigin>& origin : given) {
            // A place taken twice ends the loop early, which leaves fewer origins than tiles; the
            // size test below then fails and the partial layout is dropped.
            if (!taken.emplace(origin->x, origin->y).second) break;
            layout.origins.push_back(*origin);
            // The size follows the farthest tile, so gaps between given places stay part of the
            // sheet.
            layout.width = std::max(layout.width, origin->x + kPictureSize);
            layout.height = std::max(layout.height, origin->y + kPictureSize);
        }
        if (layout.origins.size() == given.size()) return layout;
        layout = {};
    }
    const int count = static_cast<int>(given.size());
    // A sheet of few tiles is only as wide as they need. The lower bound of 1 keeps the divisions
    // below from dividing by zero when there are no tiles.
    if (columns <= 0) columns = std::min(kSheetColumns, std::max(count, 1));
    for (int tile = 0; tile < count; ++tile) {
        // With 4 columns and tiles of 16 pixels, tile 6 is in column 2 of row 1, at 32, 16.
        layout.origins.push_back({tile % columns * kPictureSize, tile / columns * kPictureSize});
    }
    layout.width = columns * kPictureSize;
    // Rounds up to whole rows, so 6 tiles in 4 columns take 2; an empty sheet still gets one row.
    layout.height = std::max((count + columns - 1) / columns, 1) * kPictureSize;
    return layout;
}

// find_sheet_lines and sheet_label_faults build the labels they search for with this function, so
// a new form would no longer match sources already written.
std::string tile_label(std::string_view name, std::size_t tile) {
    return std::string(name) + "_" + std::to_string(tile);
}

std::string label_line(std::string_view name) { return std::string(name) + ":\r\n"; }

SheetResult make_sheet_db_lines(const std::vector<TileOrigin>& origins, const TilePixels& pixels,
                                const ColourTable& table, bool with_comments,
                                std::string_view label) {
    SheetResult result;
    MissingColours missing;
    // A sheet shows its colours again and again: each is looked up in the table once.
    ColourLookup lookup(table);
    for (std::size_t tile = 0; tile < origins.size(); ++tile) {
        const TileOrigin origin = origins[tile];
        const PicturePixels tile_pixels = pixels(origin);
        DbResult lines = make_shown_db_lines(tile_pixels, lookup);
        // The loop goes on after a missing colour, so that one run reports those of all tiles; the
        // origin is passed along to place them in the whole picture.
        if (lines.missing) {
            missing.collect(tile_pixels, origin.x, origin.y, table);
            continue;
        }
        // A refusal ends the run at once, even if earlier tiles had missing colours.
        if (!lines.refusal.empty()) return {{}, {}, std::move(lines.refusal)};
        // Once a colour is missing there is no text to build, only the other colours to find.
        if (!missing.empty()) continue;
        // The lines before the tile's DB lines: its label, then its comment line.
        std::string heading;
        // The label goes above the comment line, because find_sheet_lines starts at the label and
        // skips comments on its way to the DB lines.
        if (!label.empty()) heading = label_line(with_comments ? tile_label(label, tile) : label);
        if (with_comments) heading += tile_comment_line(tile, origin);
        // Tested before appending, so the text never grows past the limit; reaching it exactly is
        // allowed.
        if (result.text.size() + heading.size() + lines.text.size() > kMaxSheetTextBytes) {
            return {{},
                    {},
                    "the DB lines of the tiles would take more than " +
                        std::to_string(kMaxSheetTextBytes / (1024 * 1024)) +
                        " MB. Nothing was written; shorten the replacement texts of the "
                        "picture's colours."};
        }
        result.text += heading;
        result.text += lines.text;
    }
    // Text gathered before the first missing colour is dropped here, so a caller never gets part
    // of a sheet.
    if (!missing.empty()) return {{}, missing.messages(), {}};
    return result;
}

}  // namespace pixdeck
