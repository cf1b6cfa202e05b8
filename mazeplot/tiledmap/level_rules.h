// The level's rules over a map's shape: a level is an orthogonal map of 40 x 29 tiles of
// 16 x 16 pixels whose one tile layer holds a kind in every cell and the head at the head cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "map_shape.h"

namespace mazeplot {

// Tiled keeps a tile's flips and rotation in the top four bits of its id.
constexpr std::uint32_t kFlipBits = 0xF0000000u;

// The kinds of a map's tiles, by the tile id a cell holds.
class KindTable {
  public:
    explicit KindTable(const std::vector<Tileset>& tilesets);

    // It points into its own tilesets.
    KindTable(const KindTable&) = delete;
    KindTable& operator=(const KindTable&) = delete;

    bool empty() const { return tilesets_.empty(); }

    // The kind of tile `gid` (flip bits masked off), or why it has none in `why`.
    Kind kind_of(std::uint32_t gid, std::string& why) const;

    // The first tile that reads back as `wanted`, as a writer puts it in a cell; 0 for Empty
    // when the tilesets have none (the cell is then left without a tile).
    std::optional<std::uint32_t> gid_of(Kind wanted) const;

  private:
    std::vector<Tileset> tilesets_;  // by first id
    std::vector<std::unordered_map<std::uint32_t, const std::string*>> kinds_;
};

// What a valid map's tile layer holds.
struct ReadField {
    MapShape shape;
    std::size_t layer = 0;           // the level's tile layer among shape.layers
    std::vector<std::uint32_t> ids;  // as stored, flip bits included
    LevelMap level;
};

// Reads the map `bytes` in `format` and judges it by the level's rules; throws a Refusal that
// says what is wrong and where.
ReadField read_field(std::string_view bytes, MapFormat format, const TilesetLoader& loader);

// The tile ids of our own tileset (first id 1, the kinds in kTilesetKinds' order) for the
// cells of `grid`.
std::vector<std::uint32_t> cell_tile_ids(const LevelGrid& grid);

// A kind as messages quote it: "apple", "" for an empty cell.
std::string kind_word(Kind kind);

}  // namespace mazeplot
