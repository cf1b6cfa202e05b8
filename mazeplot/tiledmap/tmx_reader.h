// Reading a TMX map (Tiled's XML) into its shape, and the tiles of a TSX tileset.
#pragma once

#include <string_view>

#include "map_shape.h"
#include "xml_tree.h"

namespace mazeplot {

// The shape of the TMX map `bytes`, its external tilesets read through `loader`; throws a
// Refusal for a file that is no well-formed map.
MapShape read_tmx(std::string_view bytes, const TilesetLoader& loader);

// The name, tile count and "kind" properties of the <tileset> `element` of `file`.
void read_tmx_tiles(const FileReader& file, const XmlElement& element, Tileset& tileset);

}  // namespace mazeplot
