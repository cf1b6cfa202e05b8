// What a reader finds in a map file, before the level's rules judge it: the map's shape, its
// tilesets and tile layers, its label property and where each of them stands in the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "layer_data.h"
#include "level_map.h"

namespace mazeplot {

struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// A fault found while reading, carried out of the nested readers to the entry point.
struct Refusal {
    MapFault fault;
};

struct TileKind {
    std::uint32_t id = 0;
    std::string kind;
};

struct Tileset {
    std::uint32_t firstgid = 0;
    std::string name;
    std::optional<std::uint32_t> tilecount;
    bool has_kinds = false;       // some tile has a "kind" property
    std::vector<TileKind> kinds;  // those tiles, in the file's order
};

struct TileLayer {
    std::string name;
    int width = 0;
    int height = 0;
    std::size_t offset = 0;  // where the layer starts in the map
    std::string form_fault;  // why its data cannot be read, found before decoding
    LayerData data;
    Span text_span;          // where data.text stands in the file
    bool text_plain = true;  // the file holds the text byte for byte at text_span
};

struct MapShape {
    MapFormat format = MapFormat::Tmx;
    std::string orientation;
    int width = 0;
    int height = 0;
    int tile_width = 0;
    int tile_height = 0;
    bool infinite = false;
    std::size_t offset = 0;
    std::vector<Tileset> tilesets;
    std::vector<TileLayer> layers;

    bool has_label = false;
    std::string label;
    Span label_span;  // the raw value (TMX: inside the quotes or the element; JSON: quotes too)
    std::size_t label_offset = 0;
    bool label_wants_value = false;  // TMX: a "<property name="label"/>" gets a value attribute

    // Where a new "label" property goes.
    bool has_properties = false;
    std::size_t properties_end = 0;  // TMX: the "</properties>"; JSON: the array's "]"
    bool properties_empty = true;    // JSON: the array holds nothing yet
    bool properties_self_closing = false;
    Span properties_span;               // TMX: a "<properties/>" to replace
    std::size_t map_content_begin = 0;  // TMX: past the start tag; JSON: past the "{"
};

// One file being read (the map or an external tileset): its faults are thrown with their place.
class FileReader {
  public:
    FileReader(std::string_view text, std::string tileset)
        : text_(text), tileset_(std::move(tileset)) {}

    // Throws a Refusal saying `message` at the line (and with `with_column`, the column) of
    // byte `offset`.
    [[noreturn]] void refuse(std::size_t offset, std::string message,
                             bool with_column = false) const;

    std::string_view text() const { return text_; }

  private:
    std::string_view text_;
    std::string tileset_;
};

// `text` in double quotes, as messages quote what a file holds.
std::string quoted(std::string_view text);

// `text` as a whole decimal number, or none.
std::optional<long long> whole_number(std::string_view text);

}  // namespace mazeplot
