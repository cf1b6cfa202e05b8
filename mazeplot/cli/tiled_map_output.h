// mazeplot --tmx: a level written as a Tiled map, with the tileset's picture beside it.
#pragma once

#include <QString>

#include "level_grid.h"

namespace mazeplot {

// Whether `path` names a map that --tmx can write: a .tmx, .tmj or .json file.
bool is_map_output(const QString& path);

// Writes `grid` under `label` as a new map at `path`, and the cells picture it names,
// mazeplot-cells.png, beside it; each file whole or not at all, the picture first. Returns the
// exit code after printing any fault.
int write_tiled_map(const LevelGrid& grid, const QString& label, const QString& path);

}  // namespace mazeplot
