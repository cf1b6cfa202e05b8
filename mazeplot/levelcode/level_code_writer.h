// Writing the level code: the label, the apple layer, an empty line, the mine layer and a
// closing comment line, one bit per cell, a stone set in both layers.
#pragma once

#include <string>
#include <string_view>

#include "level_grid.h"

namespace mazeplot {

constexpr int kGroupsPerRow = 5;
constexpr int kDigitsPerGroup = 8;
constexpr int kLayerCount = 2;
constexpr int kGenerateSteps = kLayerCount * kRows;  // 58: one progress step per row line
extern const std::string_view kLineBreak;            // CR LF

// "1" when a cell of `cell` kind counts in the layer of `layer` kind (Apple or Mine), else "0".
char layer_digit(Kind cell, Kind layer);
// Row line `row` (1..29) of a layer without its CR LF: TAB, TAB, "DB", TAB and five groups
// of eight digits each followed by "b", separated by ",".
std::string row_line(const LevelGrid& grid, Kind layer, int row);
// The closing line: ";", 73 times "|", CR LF.
std::string closing_line();
// The whole level code of the field under `label`, built from the pieces above.
std::string level_code(const LevelGrid& grid, std::string_view label);

}  // namespace mazeplot
