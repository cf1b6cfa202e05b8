// A picture cut into 16 x 16 tiles, as a sprite sheet is: the order of the tiles, the comment
// line before each, and the DB text of the whole sheet with every colour the table lacks.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

// The corners of the tiles that cover a picture of these sides, a row of tiles after the other
// from the top, each row from the left. Where a side is no multiple of 16 the last tiles reach
// past the picture's edge, and their pixels beyond it are the background colour.
std::vector<TileOrigin> tile_origins(int width, int height);

// What the conversion of a picture's top-left 16 x 16 pixels tells of a picture of these sides
// that is not 16 x 16: which of its pixels are left out, which are the background; empty for a
// picture of 16 x 16.
std::string converted_area_warning(int width, int height);

// What a sheet of these sides tells when it does not cut into whole tiles: which edge tiles are
// padded with the background; empty when it cuts into whole tiles.
std::string padded_tiles_warning(int width, int height);

// "; tile N at X, Y" and CR LF: the line before the DB lines of tile N (counted from 0).
std::string tile_comment_line(std::size_t tile, TileOrigin origin);

// The tile number and origin that a line as tile_comment_line writes it gives (without its line
// end, maybe with blanks around it); nothing for any other line.
std::optional<std::pair<std::size_t, TileOrigin>> tile_comment_of(std::string_view line);

// A sheet as wide as this many tiles is the one that tiles read back fill row by row unless told
// otherwise.
inline constexpr int kSheetColumns = 16;

// Where tiles read back go on a sheet, and the sheet's size in pixels.
struct SheetLayout {
    int width = 0;
    int height = 0;
    std::vector<TileOrigin> origins;
};

// The places of the tiles read back, one a tile of `given`, in the order of the tiles. With
// `columns` 0 and every tile given its own place apart from the others, those places (the sheet
// --tiles cut them from); else `columns` tiles a row, a row after the other from the top (0: as
// many as a sheet kSheetColumns tiles wide holds, no more than there are tiles).
SheetLayout sheet_layout(const std::vector<std::optional<TileOrigin>>& given, int columns);

// The label of tile N of a sheet labelled `name`: "NAME_N".
std::string tile_label(std::string_view name, std::size_t tile);

// The line that labels the DB lines after it: the name, ":" and CR LF.
std::string label_line(std::string_view name);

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
// tile_comment_line when with_comments is set. With a label, each tile's lines come after a
// label line: the tile_label of the tile in a sheet (with_comments set), the label itself for a
// single picture. A colour the table has no text for stops nothing early: every tile is still
// scanned, so that every missing colour is named once.
SheetResult make_sheet_db_lines(const std::vector<TileOrigin>& origins, const TilePixels& pixels,
                                const ColourTable& table, bool with_comments,
                                std::string_view label = {});

}  // namespace pixdeck
