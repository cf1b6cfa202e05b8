// An external tileset, in a file of its own beside the map: TSX or JSON, told by its first byte.
#pragma once

#include <cstddef>
#include <string>

#include "map_shape.h"

namespace mazeplot {

// Reads the tileset file a map names by `source` into `tileset`; a fault that is the map's own
// (no loader, a file that cannot be read) stands at the map's byte `offset`.
void read_external_tileset(const FileReader& map_file, std::size_t offset,
                           const std::string& source, const TilesetLoader& loader,
                           Tileset& tileset);

}  // namespace mazeplot
