// Reading a JSON map (Tiled's .tmj) into its shape, and the tiles of a JSON tileset.
#pragma once

#include <string_view>

#include "json_tree.h"
#include "map_shape.h"

namespace mazeplot {

// The shape of the JSON map `bytes`, its external tilesets read through `loader`; throws a
// Refusal for a file that is no well-formed map.
MapShape read_tmj(std::string_view bytes, const TilesetLoader& loader);

// The name, tile count and "kind" properties of the tileset object `object` of `file`.
void read_tmj_tiles(const FileReader& file, const JsonValue& object, Tileset& tileset);

}  // namespace mazeplot
