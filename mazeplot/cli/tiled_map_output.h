// mazeplot --tmx: the maps it can write and where their tileset's picture goes. The map itself,
// with the picture beside it, is written by write_tiled_map among the picture commands.
#pragma once

#include <QString>

namespace mazeplot {

// Whether `path` names a map that --tmx can write: a .tmx, .tmj or .json file.
bool is_map_output(const QString& path);

// The tileset's picture that the map at `path` names: mazeplot-cells.png in the map's folder.
QString cells_picture_path(const QString& path);

}  // namespace mazeplot
