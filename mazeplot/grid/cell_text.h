// A field as text for people and for line-based tools: one character a cell, one line a row.
#pragma once

#include <array>
#include <string>

#include "level_grid.h"

namespace mazeplot {

using Cells = std::array<Kind, kElementCount>;

// '.' empty, 'a' apple, 'm' mine, '#' stone, '@' head.
char cell_char(Kind kind);

// The 29 rows of the field, each 40 characters and a line feed.
std::string field_text(const Cells& cells);

// The rows of `left` as field_text writes them, each with the same row of `right` beside it after
// three blanks; under a row pair that differs, a line with '^' under each of `right`'s cells that
// differ.
std::string fields_side_by_side(const Cells& left, const Cells& right);

}  // namespace mazeplot
