/*
 * Picks the TMX or JSON path for a level map and turns refusals into results. read_level_map runs
 * read_field and catches the Refusal that ends a failed read, so its callers test ok();
 * place_level_map then sets a grid from the cells it read.
 */
#include "level_map.h"

#include "level_rules.h"
#include "map_shape.h"
#include "tmj_writer.h"
#include "tmx_writer.h"
#include "xml_tree.h"

namespace mazeplot {

std::optional<MapFormat> map_format_of(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.find_last_of("/\\");
    // A dot before the last slash belongs to a folder: "maps.tmx/level" has no suffix.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return std::nullopt;
    }
    std::string suffix(path.substr(dot + 1));
    for (char& c : suffix) {
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    for (std::size_t i = 0; i < kMapSuffixes.size(); ++i) {
        if (suffix == kMapSuffixes[i]) {
            // Relies on the order of kMapSuffixes: the first is TMX, all later ones JSON.
            return i == 0 ? MapFormat::Tmx : MapFormat::Json;
        }
    }
    return std::nullopt;
}

std::string map_fault_text(std::string_view shown_path, const MapFault& fault) {
    std::string text(shown_path);
    // A line inside an external tileset does not belong to the shown path, so it follows the
    // tileset's name instead.
    if (fault.tileset.empty() && fault.line > 0) {
        text += ":" + std::to_string(fault.line);
        if (fault.column > 0) {
            text += ":" + std::to_string(fault.column);
        }
    }
    text += ": error: ";
    if (!fault.tileset.empty()) {
        text += "the tileset " + quoted(fault.tileset);
        if (fault.line > 0) {
            text += ", line " + std::to_string(fault.line);
        }
        text += ": ";
    }
    return text + fault.message;
}

MapRead read_level_map(std::string_view bytes, MapFormat format, const TilesetLoader& tilesets) {
    MapRead read;
    try {
        // Nothing is stored until read_field returns, so a refused map leaves the level at its
        // defaults.
        const ReadField field = read_field(bytes, format, tilesets);
        read.level = field.level;
        read.label_line =
            place_of(bytes, field.shape.has_label ? field.shape.label_offset : field.shape.offset)
                .line;
    } catch (const Refusal& refusal) {
        read.fault = refusal.fault;
    }
    return read;
}

std::string write_level_map(const LevelGrid& grid, std::string_view label, MapFormat format) {
    return format == MapFormat::Tmx ? write_tmx(grid, label) : write_tmj(grid, label);
}

void place_level_map(const LevelMap& level, LevelGrid& grid) {
    grid.clear_the_map();
    for (int index = 1; index <= kCellCount; ++index) {
        const Kind kind = level.cells[static_cast<std::size_t>(index)];
        // The head is skipped because read_field accepts it at kHeadCell only; empty cells stay as
        // clear_the_map leaves them.
        if (index != kHeadCell && kind != Kind::Empty) {
            grid.place_kind(index, kind);
        }
    }
}

}  // namespace mazeplot
