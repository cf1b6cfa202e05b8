// Small Tiled maps made in the tests, in TMX and in JSON, from one description.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "json_tree.h"
#include "layer_data.h"
#include "level_map.h"
#include "xml_tree.h"

namespace mazeplot::testing {

// The tile ids of our own tileset (first id 1): empty, stone, head, apple, mine.
constexpr std::uint32_t kEmptyTile = 1;
// An id is the tile's number in the tileset plus the first id: the stone is tile 1, so 1 + 1 = 2.
// For a map with another first id, shift_ids() converts them.
constexpr std::uint32_t kStoneTile = 2;
constexpr std::uint32_t kHeadTile = 3;
constexpr std::uint32_t kAppleTile = 4;
constexpr std::uint32_t kMineTile = 5;

// An empty field: the head and 1,159 empty cells.
inline std::vector<std::uint32_t> empty_field() {
    std::vector<std::uint32_t> ids(kCellCount, kEmptyTile);
    // kHeadCell counts from 1, the vector from 0. A map needs this head to be accepted, so other
    // fields start from here.
    ids[kHeadCell - 1] = kHeadTile;
    return ids;
}

// The field of a few test cells: an apple at cell 1, a stone at 40, a mine at 1160.
inline std::vector<std::uint32_t> small_field() {
    std::vector<std::uint32_t> ids = empty_field();
    ids[0] = kAppleTile;
    ids[39] = kStoneTile;
    ids[kCellCount - 1] = kMineTile;
    return ids;
}

// Width and height are only printed and do not size `ids`, so a test can make a layer whose stated
// size and content disagree.
struct TestLayer {
    std::string name = "field";
    int width = 40;
    int height = 29;
    // "csv" gives a list of numbers; with another value the ids are packed as base64 and
    // `compression` counts.
    std::string encoding = "csv";
    std::string compression;
    std::vector<std::uint32_t> ids = small_field();
};

struct TestMap {
    // Kinds and NoKinds embed the tileset, with or without "kind" properties. External writes only
    // a reference to cells.tsx, and None leaves the cell tileset out.
    enum class Tileset { Kinds, NoKinds, External, None };

    std::string orientation = "orthogonal";
    int width = 40;
    int height = 29;
    int tile_width = 16;
    int tile_height = 16;
    bool infinite = false;
    // Without a value no property is written at all; an empty string still writes one, with an
    // empty value.
    std::optional<std::string> label = "LEVEL_7";
    Tileset tileset = Tileset::Kinds;
    // A list of pairs rather than a map, so that a test can list a tile twice or drop one and the
    // order is kept.
    std::vector<std::pair<int, std::string>> kinds = {
        {0, ""}, {1, "stone"}, {2, "head"}, {3, "apple"}, {4, "mine"}};
    std::vector<TestLayer> layers = {TestLayer{}};
    // The first tile id of the cell tileset; with `decor_first`, a tileset of decor tiles, whose
    // one "kind" property names no cell kind, holds the ids below it and stands first.
    std::uint32_t firstgid = 1;
    // Needs a firstgid above 1, as the decor tileset has firstgid - 1 tiles: 21 leaves it the ids
    // 1 to 20.
    bool decor_first = false;

    // The tile ids of the cell tileset's tiles as a map with `firstgid` holds them.
    void shift_ids() {
        // To be called once, after firstgid is set; a second call would shift the ids again. With
        // firstgid 7 the apple goes from 4 to 10.
        for (TestLayer& layer : layers) {
            for (std::uint32_t& id : layer.ids) {
                // Id 0 means no tile and must stay 0; shifted, it would become firstgid - 1, an id
                // outside the cell tileset.
                id = id == 0 ? 0 : id + firstgid - 1;
            }
        }
    }

    std::string text(MapFormat format) const { return format == MapFormat::Tmx ? tmx() : json(); }

    // Tests search this text for exact fragments and compare updated maps with it, so a change of
    // spacing or attribute order here can break their expectations.
    std::string tmx() const {
        std::string t =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" orientation=\"" +
            orientation + "\" renderorder=\"right-down\" width=\"" + std::to_string(width) +
            "\" height=\"" + std::to_string(height) + "\" tilewidth=\"" +
            std::to_string(tile_width) + "\" tileheight=\"" + std::to_string(tile_height) +
            "\" infinite=\"" + (infinite ? "1" : "0") + "\">\n";
        if (label) {
            // Only the label is escaped; the other strings go in as they are and must hold nothing
            // that XML treats as markup.
            t += " <properties>\n  <property name=\"label\" value=\"" + xml_escaped(*label) +
                 "\"/>\n </properties>\n";
        }
        if (decor_first) {
            t += " <tileset firstgid=\"1\" name=\"decor\" tilewidth=\"16\" tileheight=\"16\" "
                 "tilecount=\"" +
                 std::to_string(firstgid - 1) +
                 "\" columns=\"1\">\n  <image source=\"decor.png\" width=\"16\" height=\"" +
                 std::to_string(16 * (firstgid - 1)) +
                 "\"/>\n  <tile id=\"0\">\n   <properties>\n    <property name=\"kind\" "
                 "value=\"decor\"/>\n   </properties>\n  </tile>\n </tileset>\n";
        }
        if (tileset == Tileset::External) {
            t += " <tileset firstgid=\"" + std::to_string(firstgid) + "\" source=\"cells.tsx\"/>\n";
        } else if (tileset != Tileset::None) {
            t += " " + tsx_body(true) + "\n";
        }
        // Data stands on lines of its own, so the reader has to accept line breaks around base64
        // text too.
        for (const TestLayer& layer : layers) {
            t += " <layer id=\"1\" name=\"" + layer.name + "\" width=\"" +
                 std::to_string(layer.width) + "\" height=\"" + std::to_string(layer.height) +
                 "\">\n  <data encoding=\"" + layer.encoding + "\"" +
                 (layer.compression.empty() ? "" : " compression=\"" + layer.compression + "\"") +
                 ">\n" + data_text(layer, "\n") + "\n</data>\n </layer>\n";
        }
        return t + "</map>\n";
    }

    // The tileset as a .tsx file holds it, or as the map embeds it.
    std::string tsx_body(bool embedded) const {
        // The first id belongs to the map that uses the tileset, so it is printed only when
        // embedded.
        std::string t = std::string("<tileset ") +
                        (embedded ? "firstgid=\"" + std::to_string(firstgid) + "\" " : "") +
                        "name=\"cells\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"5\" "
                        "columns=\"5\">\n  <image source=\"mazeplot-cells.png\" width=\"80\" "
                        "height=\"16\"/>\n";
        // An external tileset keeps its kinds. The tile count stays 5 however many are listed, so
        // a tile dropped from `kinds` still exists but has no kind.
        if (tileset != Tileset::NoKinds) {
            for (const auto& [id, kind] : kinds) {
                t += "  <tile id=\"" + std::to_string(id) +
                     "\">\n   <properties>\n    <property name=\"kind\" value=\"" + kind +
                     "\"/>\n   </properties>\n  </tile>\n";
            }
        }
        return t + " </tileset>";
    }

    // The members stand in alphabetical order, which puts "layers" before "tilesets": a reader
    // meets the ids before it can know what they mean.
    std::string json() const {
        std::string t = "{ \"height\":" + std::to_string(height) +
                        ",\n \"infinite\":" + (infinite ? "true" : "false") + ",\n \"layers\":[";
        for (std::size_t i = 0; i < layers.size(); ++i) {
            const TestLayer& layer = layers[i];
            // JSON holds csv data as an array of numbers and names no encoding; base64 becomes a
            // quoted string with the encoding beside it.
            const bool csv = layer.encoding == "csv";
            t +=
                std::string(i == 0 ? "" : ",") + "\n  {\"data\":" +
                (csv ? "[" + data_text(layer, "\n   ") + "]" : "\"" + data_text(layer, "") + "\"") +
                (csv ? "" : ", \"encoding\":\"" + layer.encoding + "\"") +
                (layer.compression.empty() ? ""
                                           : ", \"compression\":\"" + layer.compression + "\"") +
                ",\n   \"height\":" + std::to_string(layer.height) +
                ", \"id\":1, \"name\":" + json_quoted(layer.name) +
                ", \"type\":\"tilelayer\", \"width\":" + std::to_string(layer.width) + "}";
        }
        t += "],\n \"orientation\":" + json_quoted(orientation) + ",\n";
        if (label) {
            t += " \"properties\":[{\"name\":\"label\", \"type\":\"string\", \"value\":" +
                 json_quoted(*label) + "}],\n";
        }
        t += " \"tileheight\":" + std::to_string(tile_height) + ",\n \"tilesets\":[";
        // The comma after the decor tileset depends on whether another follows, since JSON allows
        // none before the closing bracket.
        if (decor_first) {
            t += "{\"firstgid\":1, \"image\":\"decor.png\", \"name\":\"decor\", \"tilecount\":" +
                 std::to_string(firstgid - 1) +
                 ", \"tiles\":[{\"id\":0, \"properties\":[{\"name\":\"kind\", \"type\":\"string\", "
                 "\"value\":\"decor\"}]}]}" +
                 (tileset == Tileset::None ? "" : ", ");
        }
        const std::string first = "{\"firstgid\":" + std::to_string(firstgid) + ", ";
        if (tileset == Tileset::External) {
            t += first + "\"source\":\"cells.tsx\"}";
        } else if (tileset != Tileset::None) {
            t += first + "\"image\":\"mazeplot-cells.png\", \"name\":\"cells\", \"tilecount\":5";
            // External has been dealt with above, so this only leaves the "tiles" member out for
            // NoKinds.
            if (tileset == Tileset::Kinds) {
                t += ", \"tiles\":[";
                for (std::size_t i = 0; i < kinds.size(); ++i) {
                    t += std::string(i == 0 ? "" : ", ") +
                         "{\"id\":" + std::to_string(kinds[i].first) +
                         ", \"properties\":[{\"name\":\"kind\", \"type\":\"string\", \"value\":" +
                         json_quoted(kinds[i].second) + "}]}";
                }
                t += "]";
            }
            t += "}";
        }
        return t + "],\n \"tilewidth\":" + std::to_string(tile_width) +
               ",\n \"type\":\"map\",\n \"version\":\"1.8\",\n \"width\":" + std::to_string(width) +
               "\n}\n";
    }

    static std::string data_text(const TestLayer& layer, const std::string& row_end) {
        if (layer.encoding != "csv") {
            // An unknown name such as "zstd" packs without compression, while the map still states
            // that name.
            const Compression compression = layer.compression == "zlib"   ? Compression::Zlib
                                            : layer.compression == "gzip" ? Compression::Gzip
                                                                          : Compression::None;
            return base64_tiles(layer.ids, compression);
        }
        std::string t;
        for (std::size_t i = 0; i < layer.ids.size(); ++i) {
            t += std::to_string(layer.ids[i]);
            if (i + 1 < layer.ids.size()) {
                // The break follows the comma at the end of each 40 ids, whatever the layer's
                // width says: after i = 39 comes "," and row_end. The last id gets neither.
                t += (i + 1) % 40 == 0 ? "," + row_end : ",";
            }
        }
        return t;
    }
};

}  // namespace mazeplot::testing
