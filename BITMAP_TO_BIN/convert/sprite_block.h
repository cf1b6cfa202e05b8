// A sprite's DB lines where they stand in a game's source, under their label, so that new lines
// can replace them and leave every other line alone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pixdeck {

// The lines of a source that hold a sprite's or a sheet's DB lines; or where and why they could
// not be found (line and column are 1-based; line 0 names no line).
struct SpriteLines {
    std::size_t first = 0;  // the 0-based index of the first line to replace
    std::size_t count = 0;  // how many lines to replace
    std::size_t tiles = 0;  // the sprites found: 1, or the tiles of a sheet
    std::size_t line = 0;
    std::size_t column = 0;
    std::string error;

    bool ok() const { return error.empty(); }
};

// A sprite labelled `name`: the label alone on a line (with or without ":", maybe with a comment),
// then, after any blank or comment lines, which stay, 16 DB lines of at least 16 values each
// (one a pixel): those are the lines to replace.
SpriteLines find_sprite_lines(std::string_view source, std::string_view name);

// A sheet labelled `name`, as make_sheet_db_lines writes it with a label: tile N after a line
// labelled NAME_N, then blank or comment lines, then 16 DB lines. The lines to replace run from
// the line after the label NAME_0 to the last DB line of the last tile whose label follows in
// turn, so the new lines are the sheet's text without its first label line.
SpriteLines find_sheet_lines(std::string_view source, std::string_view name);

// Why a sheet of `tiles` tiles may not take the place of the sheet `name` that
// find_sheet_lines found at `place` in `source`, one fault at the line of each label concerned:
// a label of a tile beyond the old ones that already stands elsewhere in the source (the
// assembler refuses a label defined twice), and a label of an old tile beyond the new ones,
// which the update would remove while the game's code may use it. None when it may.
std::vector<SpriteLines> sheet_label_faults(std::string_view source, std::string_view name,
                                            const SpriteLines& place, std::size_t tiles);

// `source` with `lines` in the place of the lines `place` found. Where the new lines pair with
// the old ones one for one, a DB line with a DB line, only the lines that differ are written (a
// DB line when its values differ, any other line when its text does), so that a line that stays
// keeps its own layout and comment; otherwise the new lines take the whole place. Every line
// written ends in the source's own line-end style; every other byte is kept.
std::string updated_source(std::string_view source, const SpriteLines& place,
                           std::string_view lines);

}  // namespace pixdeck
