// A new JSON map of a level: our own tileset embedded, the field in CSV, the label a property.
#pragma once

#include <string>
#include <string_view>

#include "level_grid.h"

namespace mazeplot {

// The field of `grid` as a new JSON map with `label` in its "label" property.
std::string write_tmj(const LevelGrid& grid, std::string_view label);

}  // namespace mazeplot
