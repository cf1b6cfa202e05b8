// The status line that follows the pointer over the field: column, row, cell number and kind.
#pragma once

#include <string>
#include <string_view>

namespace mazeplot {

// `num` in decimal with blanks put in front until it is at least `MinLen` characters long.
std::string addB(int num, int MinLen);

// "x: ", the column, "  y: ", the row, "      VB ID: ", the cell number and "   tag: " with
// the cell's kind word, for cell `index` (1..1160).
std::string status_line(int index, std::string_view kind);

}  // namespace mazeplot
