// A picture cut into 16 x 16 tiles, as a sprite sheet is: the order of the tiles, the comment
// line before each, and the DB text of the whole sheet with every colour the table lacks.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "colour_table.h"
#include "db_lines.h"

namespace pixdeck {

// The DB text of all tiles of a sheet together is held to this, 256 MB: room for texts of a
// dozen characters per pixel on the largest sheet, without letting long texts take all memory.
inline constexpr std::size_t kMaxSheetTextBytes = std::size_t{256} * 1024 * 1024;

// The pixel of a picture where a tile's top-left corner lies.
struct TileOrigin {
    int x = 0;
    int y = 0;

    bool operator==(const TileOrigin&) const = default;
};

// Whether a picture of these sides cuts into whole tiles: both are multiples of 16.
bool cuts_into_tiles(int width, int height);

// The corners of the tiles of a picture of these sides, a row of tiles after the other from the
// top, each row from the left; nothing when the picture does not cut into whole tiles.
std::vector<TileOrigin> tile_origins(int width, int height);

// "; tile N at X, Y" and CR LF: the line before the DB lines of tile N (counted from 0).
std::string tile_comment_line(std::size_t tile, TileOrigin origin);

// The 16 x 16 pixels of the tile at an origin of the picture.
using TilePixels = std::function<PicturePixels(TileOrigin origin)>;

// The DB text of the tiles at origins, in that order; or, when colours are missing, one message
// for each (no text then); or a refusal for the user (no text either).
struct SheetResult {
    std::string text;
    std::vector<std::string> missing;
    std::string refusal;

    bool ok() const { return missing.empty() && refusal.empty(); }
};

// Converts each tile as Make Bin converts a picture (make_shown_db_lines), each after its
// tile_comment_line when with_comments is set. A colour the table has no text for stops nothing
// early: every tile is still scanned, so that every missing colour is named once.
SheetResult make_sheet_db_lines(const std::vector<TileOrigin>& origins, const TilePixels& pixels,
                                const ColourTable& table, bool with_comments);

}  // namespace pixdeck
