/*
 * Reads a JSON map or tileset into the plain shape structs, checking that members are present,
 * typed and in range. read_tmj takes the map's size, properties, tilesets and layers in turn and
 * keeps the byte offsets that fault messages and later edits need. Embedded tilesets, and external
 * ones in JSON, both go through read_tmj_tiles. Faults are thrown through FileReader::refuse,
 * except that a layer whose data form cannot be read is noted in form_fault and the reading goes
 * on.
 */
#include "tmj_reader.h"

#include <optional>

#include "tileset_file.h"

namespace mazeplot {

namespace {

// An absent member is no fault and gives none; only one that is present with another type is
// refused, at the value's own place.
std::optional<JsonValue> json_member(const JsonValue& object, std::string_view name,
                                     JsonValue::Type type, const FileReader& file,
                                     std::string_view what) {
    const std::optional<JsonValue> value = object.member(name);
    if (value && value->type != type) {
        file.refuse(value->begin,
                    std::string(what) + " has a \"" + std::string(name) + "\" of the wrong type");
    }
    return value;
}

// Unlike json_member, this treats the member as required, so a caller with an optional number has
// to test for it first.
int json_number(const FileReader& file, const JsonValue& object, std::string_view name,
                std::string_view what) {
    const std::optional<JsonValue> value = object.member(name);
    if (!value) {
        file.refuse(object.begin, std::string(what) + " has no \"" + std::string(name) + "\"");
    }
    // The upper bound is the largest int, 2147483647, which keeps the cast below in range.
    if (!value->is_integer() || value->number() < 0 || value->number() > 0x7FFFFFFF) {
        file.refuse(value->begin, std::string(what) + " has a \"" + std::string(name) +
                                      "\" that is no whole number");
    }
    return static_cast<int>(value->number());
}

// A missing member reads as empty text, so callers cannot tell it from "".
std::string json_text(const FileReader& file, const JsonValue& object, std::string_view name,
                      std::string_view what) {
    const std::optional<JsonValue> value =
        json_member(object, name, JsonValue::Type::String, file, what);
    return value ? value->text() : std::string();
}

}  // namespace

// Fills in everything but firstgid, which belongs to the map's entry for the tileset and is set by
// read_tmj.
void read_tmj_tiles(const FileReader& file, const JsonValue& object, Tileset& tileset) {
    tileset.name = json_text(file, object, "name", "the tileset");
    if (object.member("tilecount")) {
        tileset.tilecount =
            static_cast<std::uint32_t>(json_number(file, object, "tilecount", "the tileset"));
    }
    const std::optional<JsonValue> tiles =
        json_member(object, "tiles", JsonValue::Type::Array, file, "the tileset");
    // Without a tile list has_kinds stays false and kinds empty, which is no fault at this point.
    if (!tiles) {
        return;
    }
    for (const JsonValue& tile : tiles->items()) {
        if (tile.type != JsonValue::Type::Object) {
            file.refuse(tile.begin, "a tile of the tileset is no JSON object");
        }
        const std::optional<JsonValue> properties =
            json_member(tile, "properties", JsonValue::Type::Array, file, "a tile");
        if (!properties) {
            continue;
        }
        // Properties with other names are passed over, but a name that is not text is refused even
        // there.
        for (const JsonValue& property : properties->items()) {
            if (property.type == JsonValue::Type::Object &&
                json_text(file, property, "name", "a property") == "kind") {
                const std::optional<JsonValue> value = property.member("value");
                if (!value || value->type != JsonValue::Type::String) {
                    file.refuse(property.begin, "a tile's \"kind\" property is no text");
                }
                tileset.has_kinds = true;
                // The id counts within the tileset, from 0, and is asked for only when the tile
                // has a kind. A cell stores it with firstgid added: with firstgid 1, tile 4
                // appears as 5.
                tileset.kinds.push_back({static_cast<std::uint32_t>(json_number(
                                             file, tile, "id", "a tile of the tileset")),
                                         value->text()});
            }
        }
    }
}

namespace {

// Adds one layer to the shape even when its data cannot be read; its name, size and offset are
// then still there for whoever reports form_fault.
void read_json_layer(const FileReader& file, const JsonValue& object, MapShape& shape) {
    TileLayer layer;
    layer.offset = object.begin;
    layer.name = json_text(file, object, "name", "a layer");
    const std::string what = "the layer " + quoted(layer.name);
    layer.width = json_number(file, object, "width", what);
    layer.height = json_number(file, object, "height", what);
    const std::string encoding = json_text(file, object, "encoding", what);
    const std::string compression = json_text(file, object, "compression", what);
    const std::optional<JsonValue> data = object.member("data");
    // Chunks are looked for first, because a chunked layer normally has no "data" and would
    // otherwise get the less helpful message below.
    if (object.member("chunks")) {
        layer.form_fault = what + " is made of chunks, as an infinite map's are";
    } else if (!data) {
        layer.form_fault = what + " holds no data";
    } else {
        const DataEncoding named =
            data_encoding_named(encoding, compression, DataForm::JsonArray, what);
        layer.data.form = named.form;
        layer.data.compression = named.compression;
        layer.form_fault = named.fault;
        if (named.form == DataForm::JsonArray) {
            if (data->type != JsonValue::Type::Array) {
                file.refuse(data->begin, what + " has data that is no array of tile ids");
            }
            for (const JsonValue& item : data->items()) {
                // json_number's limit would be too low here: flip bits sit at the top of an id, so
                // a flipped tile 1 may be stored as 2147483649. The bound is the largest 32-bit
                // value.
                if (!item.is_integer() || item.number() < 0 || item.number() > 4294967295.0) {
                    file.refuse(item.begin,
                                what + " holds a tile id that is no 32-bit whole number");
                }
                // Tested before the push, so the array cannot outgrow a level and the fault points
                // at the first surplus id. An array that is too short passes this loop.
                if (layer.data.array.size() == kCellCount) {
                    file.refuse(item.begin, what + " holds more tile ids than a level has");
                }
                // The number's own place is kept so that data_edits can replace this one id and
                // leave its neighbours alone.
                layer.data.array.push_back(
                    {static_cast<std::uint32_t>(item.number()), item.begin, item.end});
            }
        } else if (named.form == DataForm::Base64) {
            if (data->type != JsonValue::Type::String) {
                file.refuse(data->begin, what + " has base64 data that is no text");
            }
            layer.data.text = data->text();
            // The value's span includes its quotes: a string at bytes 100 to 110 has its text at
            // 101 to 109.
            layer.text_span = {data->begin + 1, data->end - 1};
            // JSON allows "/" to be written as an escape, and base64 uses that character. The raw
            // bytes then differ from the decoded text, and offsets in one do not fit the other.
            layer.text_plain =
                file.text().substr(layer.text_span.begin,
                                   layer.text_span.end - layer.text_span.begin) == layer.data.text;
        }
    }
    shape.layers.push_back(std::move(layer));
}

// Goes down into groups in file order, so nested tile layers join the same flat list as outer
// ones. Layers of other types are skipped, and a group without "layers" adds nothing.
void read_json_layers(const FileReader& file, const JsonValue& layers, MapShape& shape) {
    for (const JsonValue& layer : layers.items()) {
        if (layer.type != JsonValue::Type::Object) {
            file.refuse(layer.begin, "a layer is no JSON object");
        }
        const std::string type = json_text(file, layer, "type", "a layer");
        if (type == "tilelayer") {
            read_json_layer(file, layer, shape);
        } else if (type == "group") {
            if (const std::optional<JsonValue> inner =
                    json_member(layer, "layers", JsonValue::Type::Array, file, "a group")) {
                read_json_layers(file, *inner, shape);
            }
        }
    }
}

}  // namespace

MapShape read_tmj(std::string_view bytes, const TilesetLoader& loader) {
    const FileReader file(bytes, {});
    const JsonDocument document = read_json(bytes);
    if (!document.ok()) {
        file.refuse(document.error_offset, "the file is no well-formed JSON: " + document.error,
                    true);
    }
    const JsonValue& map = document.root;
    if (map.type != JsonValue::Type::Object) {
        file.refuse(map.begin, "the file is no Tiled map: it holds no JSON object");
    }
    // A map without a type is accepted; one that names another type, as a Tiled tileset file does,
    // is refused before its missing members give a more puzzling message.
    if (const std::optional<JsonValue> type = map.member("type");
        type && (type->type != JsonValue::Type::String || type->text() != "map")) {
        file.refuse(type->begin,
                    "the file is no Tiled map: its type is " +
                        (type->type == JsonValue::Type::String ? quoted(type->text())
                                                               : std::string("no text")));
    }
    MapShape shape;
    shape.format = MapFormat::Json;
    shape.offset = map.begin;
    // One byte past the "{", where label_edit inserts a whole "properties" member if the map has
    // none.
    shape.map_content_begin = map.begin + 1;
    shape.orientation = json_text(file, map, "orientation", "the map");
    shape.width = json_number(file, map, "width", "the map");
    shape.height = json_number(file, map, "height", "the map");
    shape.tile_width = json_number(file, map, "tilewidth", "the map");
    shape.tile_height = json_number(file, map, "tileheight", "the map");
    if (const std::optional<JsonValue> infinite =
            json_member(map, "infinite", JsonValue::Type::Boolean, file, "the map")) {
        shape.infinite = infinite->boolean();
    }
    if (const std::optional<JsonValue> properties =
            json_member(map, "properties", JsonValue::Type::Array, file, "the map")) {
        shape.has_properties = true;
        // The value's end lies one past the "]", so this is the bracket itself, and text inserted
        // here falls inside the array.
        shape.properties_end = properties->end - 1;
        shape.properties_empty = properties->items().empty();
        for (const JsonValue& property : properties->items()) {
            if (property.type != JsonValue::Type::Object ||
                json_text(file, property, "name", "a property") != "label") {
                continue;
            }
            // The shape has room for one label and one span, so with two of them an update would
            // change one and leave the other stale.
            if (shape.has_label) {
                file.refuse(property.begin, "the map has two \"label\" properties");
            }
            const std::optional<JsonValue> value = property.member("value");
            if (!value || value->type != JsonValue::Type::String) {
                file.refuse(property.begin, "the \"label\" property is no text");
            }
            shape.has_label = true;
            shape.label = value->text();
            // The span covers the value with its quotes, for replacing it, while label_offset
            // marks the start of the whole property.
            shape.label_span = {value->begin, value->end};
            shape.label_offset = property.begin;
        }
    }
    if (const std::optional<JsonValue> tilesets =
            json_member(map, "tilesets", JsonValue::Type::Array, file, "the map")) {
        for (const JsonValue& item : tilesets->items()) {
            if (item.type != JsonValue::Type::Object) {
                file.refuse(item.begin, "a tileset is no JSON object");
            }
            Tileset tileset;
            // Read before the branch because firstgid stands in the map's entry even when the rest
            // of the tileset lies in another file.
            tileset.firstgid =
                static_cast<std::uint32_t>(json_number(file, item, "firstgid", "a tileset"));
            if (const std::optional<JsonValue> source =
                    json_member(item, "source", JsonValue::Type::String, file, "a tileset")) {
                // item.begin lets a tileset file that cannot be loaded be reported at this entry
                // of the map.
                read_external_tileset(file, item.begin, source->text(), loader, tileset);
            } else {
                // An embedded tileset is part of the map's text, so the map's own reader gives its
                // faults the right lines.
                read_tmj_tiles(file, item, tileset);
            }
            shape.tilesets.push_back(std::move(tileset));
        }
    }
    // A map without "layers" is not refused here; it leaves shape.layers empty.
    if (const std::optional<JsonValue> layers =
            json_member(map, "layers", JsonValue::Type::Array, file, "the map")) {
        read_json_layers(file, *layers, shape);
    }
    return shape;
}

}  // namespace mazeplot
