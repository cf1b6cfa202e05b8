// mazeplot --tmx: the maps it can write. The map itself, with the tileset's picture beside it,
// is written by write_tiled_map among the picture commands.
#pragma once

#include <QString>

namespace mazeplot {

// Whether `path` names a map that --tmx can write: a .tmx, .tmj or .json file.
bool is_map_output(const QString& path);

}  // namespace mazeplot
