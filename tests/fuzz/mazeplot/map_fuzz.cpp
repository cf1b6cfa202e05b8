// Feeds any bytes to the map reader, as a TMX map and as a JSON map (and as the external tileset
// either names), and checks what a map that reads may hold and that writing it back keeps it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "level_grid.h"
#include "level_map.h"

namespace {

using namespace mazeplot;

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "map fuzz: %s\n", what);
        std::abort();
    }
}

void try_format(std::string_view bytes, MapFormat format) {
    const TilesetLoader loader = [bytes](const std::string&) {
        return TilesetFile{std::string(bytes), {}};
    };
    const MapRead read = read_level_map(bytes, format, loader);
    if (!read.ok()) {
        check(!read.fault->message.empty(), "a fault without a message");
        return;
    }
    const LevelMap& level = read.level;
    check(level.label.find_first_of("\r\n") == std::string::npos, "a label with a line break");
    check(level.has_label || level.label.empty(), "a label without the property");
    for (int index = 1; index <= kCellCount; ++index) {
        check((level.cells[static_cast<std::size_t>(index)] == Kind::Head) == (index == kHeadCell),
              "a head off the head cell, or none on it");
    }
    LevelGrid grid;
    place_level_map(level, grid);

    // The same level written back changes no byte.
    const MapUpdate same = update_level_map(bytes, format, loader, grid, level.label);
    check(same.ok(), "a map that reads could not take its own level back");
    check(same.bytes == bytes, "writing the same level back changed the map");

    // A changed cell and label are what the map then reads back as.
    const int cell = kCellCount;
    grid.place_kind(cell, grid.cell_kind(cell) == Kind::Stone ? Kind::Apple : Kind::Stone);
    const MapUpdate changed = update_level_map(bytes, format, loader, grid, "LEVEL_&\"<x>");
    if (changed.ok()) {
        const MapRead back = read_level_map(changed.bytes, format, loader);
        check(back.ok(), "a map written back does not read");
        check(back.level.label == "LEVEL_&\"<x>", "a map written back has another label");
        for (int index = 1; index <= kCellCount; ++index) {
            check(back.level.cells[static_cast<std::size_t>(index)] == grid.cell_kind(index),
                  "a map written back holds another field");
        }
    }

    // A new map of the level reads back to it.
    const MapRead fresh = read_level_map(write_level_map(grid, level.label, format), format, {});
    check(fresh.ok(), "a new map does not read");
    check(fresh.level.label == level.label, "a new map has another label");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // libFuzzer's own buffer, so that a read past its end is caught.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try_format(bytes, MapFormat::Tmx);
    try_format(bytes, MapFormat::Json);
    return 0;
}
