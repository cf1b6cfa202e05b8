// A level as a Tiled map: reading TMX and JSON maps into the field and the label, writing a new
// map, and writing a level back into a map so that only its tile data and its label change.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "level_grid.h"

namespace mazeplot {

// The map a level makes: orthogonal, 40 x 29 tiles of 16 x 16 pixels, one tile layer "field"
// and a tileset of the five cell pictures, in this order.
constexpr std::array<Kind, 5> kTilesetKinds = {Kind::Empty, Kind::Stone, Kind::Head, Kind::Apple,
                                               Kind::Mine};
constexpr std::string_view kFieldLayerName = "field";
constexpr std::string_view kCellsImageName = "mazeplot-cells.png";
constexpr int kTilePixels = 16;  // a tile is a cell: 16 x 16 pixels

enum class MapFormat { Tmx, Json };

// The suffixes of map files, without their dots: TMX, then Tiled's two names for JSON.
constexpr std::array<std::string_view, 3> kMapSuffixes = {"tmx", "tmj", "json"};

// The format a file name's suffix names: .tmx, or .tmj and .json; none for any other.
std::optional<MapFormat> map_format_of(std::string_view path);

// What is wrong with a map, and where.
struct MapFault {
    std::string message;
    int line = 0;         // 1-based; 0 when the fault has no one place
    int column = 0;       // 1-based; 0 when only the line is known
    std::string tileset;  // the external tileset's name as the map gives it, when it lies there
};

// The fault as the command line and the editor show it: "PATH:LINE:COLUMN: error: ...".
std::string map_fault_text(std::string_view shown_path, const MapFault& fault);

// An external tileset's bytes, or why it cannot be read.
struct TilesetFile {
    std::string bytes;
    std::string error;
};
// Reads the tileset file a map names by its "source" (relative to the map's folder).
using TilesetLoader = std::function<TilesetFile(const std::string& source)>;

// The level a map holds.
struct LevelMap {
    std::array<Kind, kElementCount> cells{};  // element 0 is no cell
    std::string label;
    bool has_label = false;  // the map has a "label" property
};

struct MapRead {
    LevelMap level;
    int label_line = 1;  // the 1-based line of the label property, or of the map without one
    std::optional<MapFault> fault;

    bool ok() const { return !fault; }
};

// Reads a map: its shape must be a level's (above), every tile's kind comes from its tile's
// "kind" property, or from its place in a tileset where no tile has one, and the head stands at
// the head cell and nowhere else. Anything else is a fault; nothing is guessed.
MapRead read_level_map(std::string_view bytes, MapFormat format, const TilesetLoader& tilesets);

// The field of `grid` as a new map with `label` in its "label" property and an embedded
// tileset whose image is kCellsImageName.
std::string write_level_map(const LevelGrid& grid, std::string_view label, MapFormat format);

struct MapUpdate {
    std::string bytes;
    std::optional<MapFault> fault;

    bool ok() const { return !fault; }
};

// The map `bytes` with the field of `grid` in its tile layer and `label` in its "label"
// property; every other byte stays. A cell whose kind did not change keeps its tile as it was.
MapUpdate update_level_map(std::string_view bytes, MapFormat format, const TilesetLoader& tilesets,
                           const LevelGrid& grid, std::string_view label);

// Sets the field of `grid` to the cells of `level`: clear_the_map, then place_kind.
void place_level_map(const LevelMap& level, LevelGrid& grid);

}  // namespace mazeplot
