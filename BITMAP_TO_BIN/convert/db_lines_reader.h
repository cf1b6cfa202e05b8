// Reading DB lines back into a 16 x 16 picture: each value is the replacement text of a table
// row, and the first row that has it gives the pixel its colour.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "colour_table.h"
#include "db_lines.h"
#include "tiles.h"

namespace pixdeck {

// The picture that DB lines stand for, or the 1-based line that could not be read and why.
struct DbReadResult {
    PicturePixels pixels;
    int line = 0;
    std::string error;

    bool ok() const { return error.empty(); }
};

// Reads 16 DB lines as make_shown_db_lines writes them (line ends CR LF, LF or CR; lines that are
// blank or hold only a ";" comment are passed over): "DB" in any case, blanks, then 16 values
// separated by "," (then maybe a comment from the first ";", for a line that does not read with
// it). A value is looked up as the table shows texts, as it stands, else without its
// blanks around it; a replacement text that holds "," is matched whole, the first split of a
// line that works, shortest values first, standing. The row's code must be a colour number. A
// UTF-8 byte order mark at the start is skipped. Each line takes at most its length times the
// length of the longest text: one walk over the table's texts from each "," of the line.
DbReadResult read_db_lines(std::string_view text, const ColourTable& table);

// One tile of DB lines read back, with the place on its sheet that its comment line gave it.
struct DbTile {
    PicturePixels pixels;
    std::optional<TileOrigin> origin;
};

// The tiles that DB lines stand for, or the 1-based line that could not be read and why.
struct DbTilesResult {
    std::vector<DbTile> tiles;
    int line = 0;
    std::string error;
    // The fault is a DB line of a tile beyond the most asked for.
    bool more_tiles = false;

    bool ok() const { return error.empty(); }
};

// Reads the tiles of a text as --convert and --tiles write it: each 16 DB lines read as
// read_db_lines reads them, at least one tile and at most `max_tiles`. Before a tile's first DB
// line may stand lines that are a label alone ("HERO_1:") and the comment line that
// tile_comment_line writes, which gives the tile its place; a label between a tile's DB lines is
// a fault. read_db_lines is this with one tile.
DbTilesResult read_db_tiles(std::string_view text, const ColourTable& table, std::size_t max_tiles);

}  // namespace pixdeck
