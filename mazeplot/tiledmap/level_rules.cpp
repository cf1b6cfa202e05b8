/*
 * Decides whether a parsed map is a level and translates between its tile ids and cell kinds.
 * read_field has the TMX or JSON reader build a MapShape, checks the shape, picks the layer,
 * decodes its ids and asks a KindTable for the kind of each cell; the first broken rule ends the
 * read through FileReader's refuse. KindTable also answers the reverse question, which id stands
 * for a kind, by testing candidates against its own forward lookup. cell_tile_ids gives the ids of
 * a grid for a tileset laid out like kTilesetKinds.
 */
#include "level_rules.h"

#include <algorithm>

#include "tmj_reader.h"
#include "tmx_reader.h"

namespace mazeplot {

namespace {

// The limit for decoding and also the exact count that a layer must have: 40 x 29 = 1160.
constexpr std::size_t kLayerTiles = kCellCount;

std::optional<Kind> kind_named(std::string_view word) {
    for (Kind kind : kTilesetKinds) {
        if (kind_text(kind) == word) {
            return kind;
        }
    }
    return std::nullopt;
}

bool holds_line_break(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Names a cell in both countings, since rows count from 1 here and from 0 in Tiled: column 3, row
// 5 is Tiled's x 3, y 4.
std::string cell_place(int index) {
    const int column = cell_column(index);
    const int row = cell_row(index);
    return "column " + std::to_string(column) + ", row " + std::to_string(row) + " (Tiled's x " +
           std::to_string(column) + ", y " + std::to_string(row - 1) + ")";
}

}  // namespace

std::string kind_word(Kind kind) { return quoted(kind_text(kind)); }

// Sorts first, because kind_of searches by firstgid and because kinds_ runs parallel to the sorted
// tilesets_. The maps point at the kind strings inside tilesets_, so that vector must stay
// unchanged from here on.
KindTable::KindTable(const std::vector<Tileset>& tilesets) : tilesets_(tilesets) {
    std::stable_sort(tilesets_.begin(), tilesets_.end(),
                     [](const Tileset& a, const Tileset& b) { return a.firstgid < b.firstgid; });
    // Looked up once per cell: a map with a huge tileset must not take minutes.
    for (const Tileset& tileset : tilesets_) {
        std::unordered_map<std::uint32_t, const std::string*>& kinds = kinds_.emplace_back();
        for (const TileKind& entry : tileset.kinds) {
            kinds.emplace(entry.id, &entry.kind);  // the first entry of an id counts
        }
    }
}

// Expects an id without flip bits. On failure it returns Empty, which is also a valid answer, so
// only `why` tells them apart; it is written on failure alone and must come in empty.
Kind KindTable::kind_of(std::uint32_t gid, std::string& why) const {
    if (gid == 0) {
        return Kind::Empty;
    }
    // The tileset with the largest first id at or below `gid`.
    const auto after =
        std::upper_bound(tilesets_.begin(), tilesets_.end(), gid,
                         [](std::uint32_t id, const Tileset& t) { return id < t.firstgid; });
    const Tileset* tileset = after == tilesets_.begin() ? nullptr : &*(after - 1);
    if (tileset == nullptr) {
        why = "holds the tile id " + std::to_string(gid) + ", which no tileset holds";
        return Kind::Empty;
    }
    const std::uint32_t id = gid - tileset->firstgid;
    const std::string tile =
        "tile " + std::to_string(id) + " of the tileset " + quoted(tileset->name);
    // Catches ids in a gap between two tilesets or past the last one. A tileset without a
    // tilecount is taken to reach up to the next first id.
    if (tileset->tilecount && id >= *tileset->tilecount) {
        why = "holds the tile id " + std::to_string(gid) + ", which no tileset holds";
        return Kind::Empty;
    }
    // The place in the tileset counts only when none of its tiles has a kind: local id 1 is then
    // stone. One with kinds never falls back on places.
    if (!tileset->has_kinds) {
        if (id < kTilesetKinds.size()) {
            return kTilesetKinds[id];
        }
        why = "holds " + tile +
              ", which has no kind: in a tileset without \"kind\" properties the "
              "first five "
              "tiles are empty, stone, head, apple and mine";
        return Kind::Empty;
    }
    // The tileset's position in tilesets_ is also the position of its map in kinds_.
    const auto& kinds = kinds_[static_cast<std::size_t>(tileset - tilesets_.data())];
    if (const auto found = kinds.find(id); found != kinds.end()) {
        if (const std::optional<Kind> kind = kind_named(*found->second)) {
            return *kind;
        }
        why = "holds " + tile + ", whose kind " + quoted(*found->second) +
              " is none of \"\", \"stone\", \"head\", \"apple\" and \"mine\"";
        return Kind::Empty;
    }
    why = "holds " + tile + ", which has no \"kind\" property";
    return Kind::Empty;
}

// Tries tilesets by rising first id and returns the first tile that fits. If none shows an empty
// cell, 0 serves, as kind_of reads it as Empty; for any other kind there is no answer.
std::optional<std::uint32_t> KindTable::gid_of(Kind wanted) const {
    for (const Tileset& tileset : tilesets_) {
        std::vector<std::uint32_t> ids;
        if (tileset.has_kinds) {
            for (const TileKind& entry : tileset.kinds) {
                ids.push_back(entry.id);
            }
        } else {
            for (std::uint32_t id = 0; id < kTilesetKinds.size(); ++id) {
                ids.push_back(id);
            }
        }
        for (std::uint32_t id : ids) {
            // Only a tile that reads back as the kind will do: a tile listed twice,
            // or one that another tileset's ids cover, reads as something else.
            const std::uint64_t gid = std::uint64_t{tileset.firstgid} + id;
            std::string why;
            // An id that reaches the flip bits would be changed by the masking in read_field.
            // `why` must be empty too, or a failed lookup would pass for Empty.
            if (gid != 0 && gid < kFlipBits &&
                kind_of(static_cast<std::uint32_t>(gid), why) == wanted && why.empty()) {
                return static_cast<std::uint32_t>(gid);
            }
        }
    }
    if (wanted == Kind::Empty) {
        return 0;
    }
    return std::nullopt;
}

// The steps below count on refuse not returning: later ones index and dereference what earlier
// ones have checked. The general shape comes before the layers, so a map of another kind is
// refused for its most basic difference.
ReadField read_field(std::string_view bytes, MapFormat format, const TilesetLoader& loader) {
    ReadField result;
    result.shape = format == MapFormat::Tmx ? read_tmx(bytes, loader) : read_tmj(bytes, loader);
    const MapShape& shape = result.shape;
    const FileReader file(bytes, {});
    if (shape.orientation != "orthogonal") {
        file.refuse(shape.offset, "the map is " +
                                      (shape.orientation.empty() ? std::string("of no orientation")
                                                                 : shape.orientation) +
                                      "; a level is an orthogonal map");
    }
    if (shape.infinite) {
        file.refuse(shape.offset, "the map is infinite; a level is a map of 40 x 29 tiles");
    }
    // The sizes in these messages are written out as text, so a change of kColumns, kRows or
    // kTilePixels must be made there as well.
    if (shape.width != kColumns || shape.height != kRows) {
        file.refuse(shape.offset, "the map is " + std::to_string(shape.width) + " x " +
                                      std::to_string(shape.height) + " tiles; a level is 40 x 29");
    }
    if (shape.tile_width != kTilePixels || shape.tile_height != kTilePixels) {
        file.refuse(shape.offset, "the map's tiles are " + std::to_string(shape.tile_width) +
                                      " x " + std::to_string(shape.tile_height) +
                                      " pixels; a level's are 16 x 16");
    }
    if (shape.has_label && holds_line_break(shape.label)) {
        file.refuse(shape.label_offset,
                    "the \"label\" property holds a line "
                    "break, which the level code's first "
                    "line cannot hold");
    }
    // Stays 0 when no layer has the name, which is how a map's only layer is taken whatever it is
    // called. With several layers, exactly one must be named "field".
    std::size_t chosen = 0;
    int named = 0;
    for (std::size_t i = 0; i < shape.layers.size(); ++i) {
        if (shape.layers[i].name == kFieldLayerName) {
            ++named;
            chosen = i;
        }
    }
    if (shape.layers.empty()) {
        file.refuse(shape.offset, "the map has no tile layer");
    }
    if (named > 1) {
        file.refuse(shape.offset,
                    "the map has " + std::to_string(named) + " tile layers named \"field\"");
    }
    if (named == 0) {
        if (shape.layers.size() > 1) {
            file.refuse(shape.offset, "the map has " + std::to_string(shape.layers.size()) +
                                          " tile layers and none is named \"field\"");
        }
    }
    // Kept as an index into shape.layers, so the chosen layer can be found again from the result.
    result.layer = chosen;
    const TileLayer* layer = &shape.layers[chosen];
    const std::string what = "the layer " + quoted(layer->name);
    if (layer->width != kColumns || layer->height != kRows) {
        file.refuse(layer->offset, what + " is " + std::to_string(layer->width) + " x " +
                                       std::to_string(layer->height) +
                                       " tiles; a level is 40 x 29");
    }
    // Must come before the decoding, because a layer whose form was refused has no usable form or
    // compression.
    if (!layer->form_fault.empty()) {
        file.refuse(layer->offset, layer->form_fault);
    }
    LayerTiles tiles = read_layer_tiles(layer->data, kLayerTiles, what);
    if (!tiles.ok()) {
        file.refuse(layer->offset, tiles.error);
    }
    // The ids are kept as they stood in the map, flip bits included; the bits are masked off only
    // for the lookups below.
    result.ids = std::move(tiles.ids);
    if (result.ids.size() != kLayerTiles) {
        file.refuse(layer->offset, what + " holds " + std::to_string(result.ids.size()) +
                                       " tiles; a level's layer holds 1160");
    }
    const KindTable kinds(shape.tilesets);
    bool any_tile = false;
    for (std::uint32_t id : result.ids) {
        any_tile = any_tile || (id & ~kFlipBits) != 0;
    }
    // Gives one message about the map instead of one about its first tile. A layer of nothing but
    // 0 gets past this and is refused below for its missing head.
    if (any_tile && kinds.empty()) {
        file.refuse(shape.offset, "the map has no tileset");
    }
    for (int index = 1; index <= kCellCount; ++index) {
        std::string why;
        // Cells count from 1 and ids from 0, so cell 41 reads ids[40]. A flipped or turned tile
        // has the same kind as the plain one.
        const Kind kind =
            kinds.kind_of(result.ids[static_cast<std::size_t>(index - 1)] & ~kFlipBits, why);
        if (!why.empty()) {
            file.refuse(layer->offset, "the tile at " + cell_place(index) + " " + why);
        }
        if (kind == Kind::Head && index != kHeadCell) {
            file.refuse(layer->offset, "a head stands at " + cell_place(index) +
                                           "; the head stands at " + cell_place(kHeadCell) +
                                           " and nowhere else");
        }
        result.level.cells[static_cast<std::size_t>(index)] = kind;
    }
    // The loop refuses heads in other places; this refuses a map with none at the head cell.
    // Together they leave exactly one head.
    if (result.level.cells[kHeadCell] != Kind::Head) {
        file.refuse(layer->offset, "the head must stand at " + cell_place(kHeadCell) +
                                       ", which holds " + kind_word(result.level.cells[kHeadCell]));
    }
    result.level.label = shape.label;
    result.level.has_label = shape.has_label;
    return result;
}

// Gives ids for a tileset whose first id is 1: Empty becomes 1, not 0, and Stone becomes 2. A kind
// absent from kTilesetKinds would add no id and shift all later cells, so that list must hold
// every kind a cell can have.
std::vector<std::uint32_t> cell_tile_ids(const LevelGrid& grid) {
    std::vector<std::uint32_t> ids;
    ids.reserve(kLayerTiles);
    for (int index = 1; index <= kCellCount; ++index) {
        const Kind kind = grid.cell_kind(index);
        for (std::uint32_t id = 0; id < kTilesetKinds.size(); ++id) {
            if (kTilesetKinds[id] == kind) {
                ids.push_back(id + 1);
            }
        }
    }
    return ids;
}

}  // namespace mazeplot
