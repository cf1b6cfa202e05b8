/*
 * Reads a Tiled map, XML or JSON, into a level, writes a level as a new map, and changes an
 * existing map in place. read_tmx and read_tmj bring both formats into one MapShape, which
 * read_field checks against the rules of a level and turns into ids and kinds. An update reads the
 * map the same way, compares it with the grid and applies edits at the offsets kept in the shape,
 * so bytes outside the edits stay as they were. Faults travel as a thrown Refusal, which
 * read_level_map and update_level_map catch and hand back in their results.
 */
#include "level_map.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "json_tree.h"
#include "layer_data.h"
#include "xml_tree.h"

namespace mazeplot {

namespace {

// Tiled keeps a tile's flips and rotation in the top four bits of its id.
constexpr std::uint32_t kFlipBits = 0xF0000000u;
// The number of ids a level's layer has to hold. It is also the limit given to the decoders, so
// that data with more ids is refused early.
constexpr std::size_t kLayerTiles = kCellCount;

// A range of byte offsets that leaves out its end. With begin equal to end it covers nothing and
// marks a place to insert at.
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// A fault found while reading, carried out of the nested readers to the entry point.
struct Refusal {
    MapFault fault;
};

// One tile's "kind" text as the file gives it, with the tile's id counted within its tileset.
// Whether the text names a known kind is decided when a cell uses the tile.
struct TileKind {
    std::uint32_t id = 0;
    std::string kind;
};

// A tile's id in the map is firstgid plus its id within the tileset. Without a tilecount no upper
// end is checked. has_kinds chooses between two ways to read the tiles: by their listed kinds, or
// by their place in a tileset that lists none.
struct Tileset {
    std::uint32_t firstgid = 0;
    std::string name;
    std::optional<std::uint32_t> tilecount;
    bool has_kinds = false;       // some tile has a "kind" property
    std::vector<TileKind> kinds;  // those tiles, in the file's order
};

// CSV and base64 stay text until the layer has been chosen, while the numbers of a JSON array have
// already been parsed with the file and carry their offsets.
enum class DataForm { Csv, Base64, JsonArray };

// A tile layer as found, its text not yet decoded, since the layer that counts is known once all
// the names have been read. A layer with a form_fault therefore spoils the map only when it is the
// chosen one.
struct TileLayer {
    std::string name;
    int width = 0;
    int height = 0;
    std::size_t offset = 0;  // where the layer starts in the map
    std::string form_fault;  // why its data cannot be read, found before decoding
    DataForm form = DataForm::Csv;
    Compression compression = Compression::None;
    std::string text;              // CSV or base64 text
    Span text_span;                // where that text stands in the file
    bool text_plain = true;        // the file holds the text byte for byte at text_span
    std::vector<CsvNumber> array;  // a JSON array's ids, at their offsets in the file
};

// What both formats come down to once read. The sizes, names and label are as the file gives them,
// and read_field is what holds them against the rules; the offsets tell an update which bytes to
// change.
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

    // Keeps an empty label apart from a missing one: label_edit replaces the first but has to
    // insert the second.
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

// What a valid map's tile layer holds.
struct ReadField {
    MapShape shape;
    std::size_t layer = 0;           // the level's tile layer among shape.layers
    std::vector<std::uint32_t> ids;  // as stored, flip bits included
    LevelMap level;
};

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string kind_word(Kind kind) { return quoted(kind_text(kind)); }

// The match is exact and case counts, so a tile whose kind is "Stone" is not taken for "stone".
std::optional<Kind> kind_named(std::string_view word) {
    for (Kind kind : kTilesetKinds) {
        if (kind_text(kind) == word) {
            return kind;
        }
    }
    return std::nullopt;
}

// Names a cell for a fault both as the level counts it and as Tiled shows it: the columns agree,
// while Tiled's y is one less than the level's row.
std::string cell_place(int index) {
    const int column = cell_column(index);
    const int row = cell_row(index);
    return "column " + std::to_string(column) + ", row " + std::to_string(row) + " (Tiled's x " +
           std::to_string(column) + ", y " + std::to_string(row - 1) + ")";
}

// Reads one file (the map or an external tileset) and throws its faults with their place.
class FileReader {
  public:
    // Keeps a view of the text, which has to outlive the reader. An empty tileset name stands for
    // the map itself.
    FileReader(std::string_view text, std::string tileset)
        : text_(text), tileset_(std::move(tileset)) {}

    // Turns the offset into a line and throws, so callers need no return after it and a nested
    // reader can stop from any depth. The column is passed on for syntax errors and is 0 for the
    // other faults, which concern a whole element or value.
    [[noreturn]] void refuse(std::size_t offset, std::string message,
                             bool with_column = false) const {
        const TextPlace place = place_of(text_, offset);
        MapFault fault;
        fault.message = std::move(message);
        fault.line = place.line;
        fault.column = with_column ? place.column : 0;
        fault.tileset = tileset_;
        throw Refusal{std::move(fault)};
    }

    std::string_view text() const { return text_; }

  private:
    std::string_view text_;
    std::string tileset_;
};

// Accepts the text only as a whole: "40" gives 40, while "40px", "4.5", " 40" and empty text give
// nothing. A minus sign is accepted, so callers have to refuse negative numbers themselves.
std::optional<long long> whole_number(std::string_view text) {
    long long value = 0;
    const auto [stop, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || fault != std::errc() || stop != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// ---- TMX ----

int xml_number(const FileReader& file, const XmlElement& element, std::string_view name,
               std::string_view what) {
    const XmlAttribute* attribute = element.attribute(name);
    if (attribute == nullptr) {
        file.refuse(element.start, std::string(what) + " has no \"" + std::string(name) + "\"");
    }
    const std::optional<long long> value = whole_number(attribute->value);
    // The upper bound is the largest signed 32-bit value, so the cast to int keeps the number, and
    // so does a caller's cast on to an unsigned 32-bit id.
    if (!value || *value < 0 || *value > 0x7FFFFFFF) {
        file.refuse(element.start, std::string(what) + " has the " + std::string(name) + " " +
                                       quoted(attribute->value) + ", which is no whole number");
    }
    return static_cast<int>(*value);
}

// A missing attribute reads like an empty one. Code that has to tell the two apart looks the
// attribute up itself.
std::string xml_text(const XmlElement& element, std::string_view name) {
    const XmlAttribute* attribute = element.attribute(name);
    return attribute != nullptr ? attribute->value : std::string();
}

// A property's value: its "value" attribute, or its text for a text of several lines.
std::string xml_property_value(const XmlElement& property) {
    const XmlAttribute* value = property.attribute("value");
    return value != nullptr ? value->value : property.text;
}

// Collects the tiles that carry a "kind" property, in file order. The other tiles leave no entry,
// and kind_of refuses them once has_kinds is set. firstgid is not touched, since it comes from the
// map and not from the tileset.
void read_xml_tiles(const FileReader& file, const XmlElement& element, Tileset& tileset) {
    tileset.name = xml_text(element, "name");
    // The count may be absent, but xml_number refuses a missing attribute, so it is looked up
    // first.
    if (element.attribute("tilecount") != nullptr) {
        tileset.tilecount =
            static_cast<std::uint32_t>(xml_number(file, element, "tilecount", "the tileset"));
    }
    for (const XmlElement& tile : element.children) {
        if (tile.name != "tile") {
            continue;
        }
        const XmlElement* properties = tile.child("properties");
        if (properties == nullptr) {
            continue;
        }
        for (const XmlElement& property : properties->children) {
            if (property.name == "property" && xml_text(property, "name") == "kind") {
                const int id = xml_number(file, tile, "id", "a tile of the tileset");
                // Set even when the kind is empty text: one such property is enough to stop the
                // tileset from being read by the places of its tiles.
                tileset.has_kinds = true;
                tileset.kinds.push_back(
                    {static_cast<std::uint32_t>(id), xml_property_value(property)});
            }
        }
    }
}

// Declared ahead of the JSON section, because a tileset in a file of its own may be JSON even when
// the map is XML.
void read_json_tiles(const FileReader& file, const JsonValue& object, Tileset& tileset);

// Reads an external tileset file into `tileset`, whatever its format.
void read_external_tileset(const FileReader& map_file, std::size_t offset,
                           const std::string& source, const TilesetLoader& loader,
                           Tileset& tileset) {
    // An empty loader is allowed: maps that hold their tilesets inside still read without one.
    if (!loader) {
        map_file.refuse(offset, "the tileset " + quoted(source) +
                                    " lies in a file of its own, which cannot be read here");
    }
    const TilesetFile loaded = loader(source);
    if (!loaded.error.empty()) {
        map_file.refuse(offset, "cannot read the tileset " + quoted(source) + ": " + loaded.error);
    }
    // From here on, faults name the tileset file and count lines in it, since the offsets belong
    // to loaded.bytes. The two faults above point at the tileset's entry in the map instead.
    const FileReader file(loaded.bytes, source);
    // The first byte past white space and a UTF-8 byte order mark tells the format, not the file's
    // name: an opening angle bracket means XML, and anything else, an empty file included, goes to
    // the JSON reader.
    const std::size_t first = loaded.bytes.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (first != std::string::npos && loaded.bytes[first] == '<') {
        const XmlDocument document = read_xml(loaded.bytes);
        if (!document.ok()) {
            file.refuse(document.error_offset,
                        "the tileset is no well-formed XML: " + document.error, true);
        }
        if (document.root.name != "tileset") {
            file.refuse(document.root.start, "the file is no Tiled tileset: its root element is <" +
                                                 document.root.name + ">");
        }
        read_xml_tiles(file, document.root, tileset);
        return;
    }
    const JsonDocument document = read_json(loaded.bytes);
    if (!document.ok()) {
        file.refuse(document.error_offset, "the tileset is neither XML nor JSON: " + document.error,
                    true);
    }
    if (document.root.type != JsonValue::Type::Object) {
        file.refuse(document.root.begin, "the file is no Tiled tileset: it holds no JSON object");
    }
    read_json_tiles(file, document.root, tileset);
}

// Records the layer without decoding its tiles. An encoding or compression that cannot be read
// goes into form_fault rather than being thrown, so that it counts for the chosen layer alone. A
// missing or malformed width or height is refused at once.
void read_xml_layer(const FileReader& file, const XmlElement& element, MapShape& shape) {
    TileLayer layer;
    layer.offset = element.start;
    layer.name = xml_text(element, "name");
    layer.width = xml_number(file, element, "width", "the layer " + quoted(layer.name));
    layer.height = xml_number(file, element, "height", "the layer " + quoted(layer.name));
    const XmlElement* data = element.child("data");
    if (data == nullptr) {
        layer.form_fault = "the layer " + quoted(layer.name) + " holds no data";
    } else {
        const std::string encoding = xml_text(*data, "encoding");
        const std::string compression = xml_text(*data, "compression");
        layer.text = data->text;
        layer.text_span = {data->content_begin, data->content_end};
        // Compares the parsed text with the bytes in the file, because data_edits adds offsets
        // within the text to the start of the span. If an entity or a CDATA section made the two
        // differ, those offsets would hit the wrong bytes.
        layer.text_plain =
            data->plain_content && data->children.empty() &&
            file.text().substr(data->content_begin, data->content_end - data->content_begin) ==
                data->text;
        // Tested before the encoding, since chunked data may name an encoding as well and would
        // then pass for the data of a whole layer.
        if (data->child("chunk") != nullptr) {
            layer.form_fault =
                "the layer " + quoted(layer.name) + " is made of chunks, as an infinite map's are";
        } else if (encoding.empty()) {
            layer.form_fault = "the layer " + quoted(layer.name) +
                               " holds its tiles as <tile> elements; save the map with the tile "
                               "layer format CSV or Base64";
        } else if (encoding == "csv") {
            layer.form = DataForm::Csv;
            if (!compression.empty()) {
                layer.form_fault = "the layer " + quoted(layer.name) +
                                   " holds CSV compressed with " + quoted(compression);
            }
        } else if (encoding == "base64") {
            layer.form = DataForm::Base64;
            if (compression.empty()) {
                layer.compression = Compression::None;
            } else if (compression == "zlib") {
                layer.compression = Compression::Zlib;
            } else if (compression == "gzip") {
                layer.compression = Compression::Gzip;
            } else if (compression == "zstd") {
                layer.form_fault = "the layer " + quoted(layer.name) +
                                   " is compressed with zstd, which mazeplot does not read; save "
                                   "the map with zlib or gzip compression, or none";
            } else {
                layer.form_fault = "the layer " + quoted(layer.name) +
                                   " is compressed with the unknown " + quoted(compression);
            }
        } else {
            layer.form_fault =
                "the layer " + quoted(layer.name) + " has the unknown encoding " + quoted(encoding);
        }
    }
    shape.layers.push_back(std::move(layer));
}

// Enters groups to any depth and appends the layers in the order of the file, so a layer inside a
// group counts like one at the top.
void read_xml_layers(const FileReader& file, const XmlElement& parent, MapShape& shape) {
    for (const XmlElement& child : parent.children) {
        if (child.name == "layer") {
            read_xml_layer(file, child, shape);
        } else if (child.name == "group") {
            read_xml_layers(file, child, shape);
        }
    }
}

// Notes where the map's properties stand and, if a "label" is among them, its value and the span
// an edit would replace. A second label is refused, as it would be unclear which of the two to
// read and change.
void read_xml_label(const FileReader& file, const XmlElement& properties, MapShape& shape) {
    shape.has_properties = true;
    shape.properties_end = properties.content_end;
    shape.properties_self_closing = properties.self_closing;
    shape.properties_span = {properties.start, properties.content_end};
    for (const XmlElement& property : properties.children) {
        if (property.name != "property" || xml_text(property, "name") != "label") {
            continue;
        }
        if (shape.has_label) {
            file.refuse(property.start, "the map has two \"label\" properties");
        }
        shape.has_label = true;
        shape.label_offset = property.start;
        if (const XmlAttribute* value = property.attribute("value")) {
            shape.label = value->value;
            shape.label_span = {value->value_begin, value->value_end};
        } else {
            // An edit replaces the whole content of the element, so a child element inside it
            // would be lost.
            if (!property.plain_content || !property.children.empty()) {
                file.refuse(property.start, "the \"label\" property holds markup");
            }
            shape.label = property.text;
            shape.label_span = {property.content_begin, property.content_end};
            if (property.self_closing) {
                shape.label_wants_value = true;
                // For a self-closing element content_begin lies past the slash and bracket that
                // end it. Two bytes back is the place before the slash, and the empty span there
                // lets label_edit insert an attribute without replacing anything.
                shape.label_span = {property.content_begin - 2, property.content_begin - 2};
            }
        }
    }
}

// Decides whether the file is a Tiled map that can be read; whether that map is a level is left to
// read_field. Properties and tilesets are taken from the map's direct children, while the layers
// get a pass of their own, because they may lie inside groups.
MapShape read_tmx(std::string_view bytes, const TilesetLoader& loader) {
    const FileReader file(bytes, {});
    const XmlDocument document = read_xml(bytes);
    if (!document.ok()) {
        file.refuse(document.error_offset, "the file is no well-formed XML: " + document.error,
                    true);
    }
    const XmlElement& map = document.root;
    if (map.name != "map") {
        file.refuse(map.start, "the file is no Tiled map: its root element is <" + map.name + ">");
    }
    MapShape shape;
    shape.format = MapFormat::Tmx;
    shape.offset = map.start;
    shape.map_content_begin = map.content_begin;
    shape.orientation = xml_text(map, "orientation");
    shape.width = xml_number(file, map, "width", "the map");
    shape.height = xml_number(file, map, "height", "the map");
    shape.tile_width = xml_number(file, map, "tilewidth", "the map");
    shape.tile_height = xml_number(file, map, "tileheight", "the map");
    shape.infinite = xml_text(map, "infinite") == "1";
    for (const XmlElement& child : map.children) {
        // The first properties element sets has_properties, so a later one is passed over.
        if (child.name == "properties" && !shape.has_properties) {
            read_xml_label(file, child, shape);
        } else if (child.name == "tileset") {
            Tileset tileset;
            tileset.firstgid =
                static_cast<std::uint32_t>(xml_number(file, child, "firstgid", "a tileset"));
            // With a source the tiles come from another file, but firstgid still comes from the
            // map, as the same tileset may start at a different id in another map.
            if (const XmlAttribute* source = child.attribute("source")) {
                read_external_tileset(file, child.start, source->value, loader, tileset);
            } else {
                read_xml_tiles(file, child, tileset);
            }
            shape.tilesets.push_back(std::move(tileset));
        }
    }
    read_xml_layers(file, map, shape);
    return shape;
}

// ---- JSON ----

const JsonValue* json_member(const JsonValue& object, std::string_view name, JsonValue::Type type,
                             const FileReader& file, std::string_view what) {
    // An absent member is no fault here and gives nullptr. A member that is present with another
    // type, a JSON null included, is refused.
    const JsonValue* value = object.member(name);
    if (value != nullptr && value->type != type) {
        file.refuse(value->begin,
                    std::string(what) + " has a \"" + std::string(name) + "\" of the wrong type");
    }
    return value;
}

int json_number(const FileReader& file, const JsonValue& object, std::string_view name,
                std::string_view what) {
    const JsonValue* value = object.member(name);
    if (value == nullptr) {
        file.refuse(object.begin, std::string(what) + " has no \"" + std::string(name) + "\"");
    }
    // is_integer comes first, because the range tests and the cast mean something only for a
    // number.
    if (!value->is_integer() || value->number < 0 || value->number > 0x7FFFFFFF) {
        file.refuse(value->begin, std::string(what) + " has a \"" + std::string(name) +
                                      "\" that is no whole number");
    }
    return static_cast<int>(value->number);
}

// An absent member reads as empty text, so an "encoding" that was left out is treated like an
// empty one.
std::string json_text(const FileReader& file, const JsonValue& object, std::string_view name,
                      std::string_view what) {
    const JsonValue* value = json_member(object, name, JsonValue::Type::String, file, what);
    return value != nullptr ? value->text : std::string();
}

// The JSON counterpart of read_xml_tiles, used for a tileset inside a JSON map and for a JSON file
// of its own. Tiles without a "kind" property are passed over, but a "kind" whose value is not a
// string is refused.
void read_json_tiles(const FileReader& file, const JsonValue& object, Tileset& tileset) {
    tileset.name = json_text(file, object, "name", "the tileset");
    if (object.member("tilecount") != nullptr) {
        tileset.tilecount =
            static_cast<std::uint32_t>(json_number(file, object, "tilecount", "the tileset"));
    }
    const JsonValue* tiles =
        json_member(object, "tiles", JsonValue::Type::Array, file, "the tileset");
    if (tiles == nullptr) {
        return;
    }
    for (const JsonValue& tile : tiles->items) {
        if (tile.type != JsonValue::Type::Object) {
            file.refuse(tile.begin, "a tile of the tileset is no JSON object");
        }
        const JsonValue* properties =
            json_member(tile, "properties", JsonValue::Type::Array, file, "a tile");
        if (properties == nullptr) {
            continue;
        }
        for (const JsonValue& property : properties->items) {
            if (property.type == JsonValue::Type::Object &&
                json_text(file, property, "name", "a property") == "kind") {
                const JsonValue* value = property.member("value");
                if (value == nullptr || value->type != JsonValue::Type::String) {
                    file.refuse(property.begin, "a tile's \"kind\" property is no text");
                }
                tileset.has_kinds = true;
                tileset.kinds.push_back({static_cast<std::uint32_t>(json_number(
                                             file, tile, "id", "a tile of the tileset")),
                                         value->text});
            }
        }
    }
}

// Works like read_xml_layer, except that the ids of a JSON array are taken over right here, since
// read_json has parsed them already. Data of the wrong JSON type is refused at once instead of
// being noted in form_fault.
void read_json_layer(const FileReader& file, const JsonValue& object, MapShape& shape) {
    TileLayer layer;
    layer.offset = object.begin;
    layer.name = json_text(file, object, "name", "a layer");
    const std::string what = "the layer " + quoted(layer.name);
    layer.width = json_number(file, object, "width", what);
    layer.height = json_number(file, object, "height", what);
    const std::string encoding = json_text(file, object, "encoding", what);
    const std::string compression = json_text(file, object, "compression", what);
    const JsonValue* data = object.member("data");
    // Tested first, since a chunked layer without "data" would otherwise be reported as holding
    // none.
    if (object.member("chunks") != nullptr) {
        layer.form_fault = what + " is made of chunks, as an infinite map's are";
    } else if (data == nullptr) {
        layer.form_fault = what + " holds no data";
    } else if (encoding.empty() || encoding == "csv") {
        // No encoding means a plain array of numbers, which is also how json_map writes a layer.
        layer.form = DataForm::JsonArray;
        if (data->type != JsonValue::Type::Array) {
            file.refuse(data->begin, what + " has data that is no array of tile ids");
        }
        for (const JsonValue& item : data->items) {
            // The bound is 2^32 - 1 and not the smaller one of json_number, because flips use the
            // top bits of an id: 0x80000001 is 2147483649. A double holds whole numbers of this
            // size exactly.
            if (!item.is_integer() || item.number < 0 || item.number > 4294967295.0) {
                file.refuse(item.begin, what + " holds a tile id that is no 32-bit whole number");
            }
            if (layer.array.size() == kLayerTiles) {
                file.refuse(item.begin, what + " holds more tile ids than a level has");
            }
            // The offsets let data_edits replace single numbers and leave the layout of the array
            // alone.
            layer.array.push_back({static_cast<std::uint32_t>(item.number), item.begin, item.end});
        }
    } else if (encoding == "base64") {
        layer.form = DataForm::Base64;
        if (data->type != JsonValue::Type::String) {
            file.refuse(data->begin, what + " has base64 data that is no text");
        }
        layer.text = data->text;
        // Leaves out the quotes, so that they stay in place when the text is replaced. Base64 has
        // no character that JSON must escape, so new text can go between them as it is.
        layer.text_span = {data->begin + 1, data->end - 1};
        layer.text_plain =
            file.text().substr(layer.text_span.begin,
                               layer.text_span.end - layer.text_span.begin) == layer.text;
        if (compression.empty()) {
            layer.compression = Compression::None;
        } else if (compression == "zlib") {
            layer.compression = Compression::Zlib;
        } else if (compression == "gzip") {
            layer.compression = Compression::Gzip;
        } else if (compression == "zstd") {
            layer.form_fault = what +
                               " is compressed with zstd, which mazeplot does not read; save the "
                               "map with zlib or gzip compression, or none";
        } else {
            layer.form_fault = what + " is compressed with the unknown " + quoted(compression);
        }
    } else {
        layer.form_fault = what + " has the unknown encoding " + quoted(encoding);
    }
    shape.layers.push_back(std::move(layer));
}

// Layers of other types, such as object or image layers, are passed over. A group without a
// "layers" member counts as an empty one.
void read_json_layers(const FileReader& file, const JsonValue& layers, MapShape& shape) {
    for (const JsonValue& layer : layers.items) {
        if (layer.type != JsonValue::Type::Object) {
            file.refuse(layer.begin, "a layer is no JSON object");
        }
        const std::string type = json_text(file, layer, "type", "a layer");
        if (type == "tilelayer") {
            read_json_layer(file, layer, shape);
        } else if (type == "group") {
            if (const JsonValue* inner =
                    json_member(layer, "layers", JsonValue::Type::Array, file, "a group")) {
                read_json_layers(file, *inner, shape);
            }
        }
    }
}

// Fills the same MapShape as read_tmx, so the code after it need not care about the format, apart
// from the edits. A missing "type" is accepted, while one that is present has to be "map", which
// turns away a tileset file.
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
    if (const JsonValue* type = map.member("type");
        type != nullptr && (type->type != JsonValue::Type::String || type->text != "map")) {
        file.refuse(type->begin,
                    "the file is no Tiled map: its type is " +
                        (type->type == JsonValue::Type::String ? quoted(type->text)
                                                               : std::string("no text")));
    }
    MapShape shape;
    shape.format = MapFormat::Json;
    shape.offset = map.begin;
    // Just past the opening brace, where label_edit puts a "properties" member if the map has
    // none.
    shape.map_content_begin = map.begin + 1;
    shape.orientation = json_text(file, map, "orientation", "the map");
    shape.width = json_number(file, map, "width", "the map");
    shape.height = json_number(file, map, "height", "the map");
    shape.tile_width = json_number(file, map, "tilewidth", "the map");
    shape.tile_height = json_number(file, map, "tileheight", "the map");
    if (const JsonValue* infinite =
            json_member(map, "infinite", JsonValue::Type::Boolean, file, "the map")) {
        shape.infinite = infinite->boolean;
    }
    if (const JsonValue* properties =
            json_member(map, "properties", JsonValue::Type::Array, file, "the map")) {
        shape.has_properties = true;
        // The offset of the closing bracket, before which a new property goes. properties_empty
        // then tells whether a comma has to part it from an earlier one.
        shape.properties_end = properties->end - 1;
        shape.properties_empty = properties->items.empty();
        for (const JsonValue& property : properties->items) {
            if (property.type != JsonValue::Type::Object ||
                json_text(file, property, "name", "a property") != "label") {
                continue;
            }
            if (shape.has_label) {
                file.refuse(property.begin, "the map has two \"label\" properties");
            }
            const JsonValue* value = property.member("value");
            if (value == nullptr || value->type != JsonValue::Type::String) {
                file.refuse(property.begin, "the \"label\" property is no text");
            }
            shape.has_label = true;
            shape.label = value->text;
            // The quotes are part of the span, because json_quoted writes its own around the new
            // label.
            shape.label_span = {value->begin, value->end};
            shape.label_offset = property.begin;
        }
    }
    if (const JsonValue* tilesets =
            json_member(map, "tilesets", JsonValue::Type::Array, file, "the map")) {
        for (const JsonValue& item : tilesets->items) {
            if (item.type != JsonValue::Type::Object) {
                file.refuse(item.begin, "a tileset is no JSON object");
            }
            Tileset tileset;
            tileset.firstgid =
                static_cast<std::uint32_t>(json_number(file, item, "firstgid", "a tileset"));
            if (const JsonValue* source =
                    json_member(item, "source", JsonValue::Type::String, file, "a tileset")) {
                read_external_tileset(file, item.begin, source->text, loader, tileset);
            } else {
                read_json_tiles(file, item, tileset);
            }
            shape.tilesets.push_back(std::move(tileset));
        }
    }
    if (const JsonValue* layers =
            json_member(map, "layers", JsonValue::Type::Array, file, "the map")) {
        read_json_layers(file, *layers, shape);
    }
    return shape;
}

// ---- the level's rules ----

// The kinds of a map's tiles, by the tile id a cell holds.
class KindTable {
  public:
    // Copies the tilesets and sorts them by first id, as the binary search in kind_of needs. The
    // index is built after the sort, because it points at strings inside tilesets_ and because
    // kinds_[i] has to belong to tilesets_[i]; reordering or resizing tilesets_ later would break
    // both.
    KindTable(const std::vector<Tileset>& tilesets) : tilesets_(tilesets) {
        std::stable_sort(
            tilesets_.begin(), tilesets_.end(),
            [](const Tileset& a, const Tileset& b) { return a.firstgid < b.firstgid; });
        // Looked up once per cell: a map with a huge tileset must not take minutes.
        for (const Tileset& tileset : tilesets_) {
            std::unordered_map<std::uint32_t, const std::string*>& kinds = kinds_.emplace_back();
            for (const TileKind& entry : tileset.kinds) {
                kinds.emplace(entry.id, &entry.kind);  // the first entry of an id counts
            }
        }
    }

    // It points into its own tilesets.
    KindTable(const KindTable&) = delete;
    // A copy made member by member would keep pointing at the strings of the table it came from.
    KindTable& operator=(const KindTable&) = delete;

    bool empty() const { return tilesets_.empty(); }

    // The kind of tile `gid` (flip bits masked off), or why it has none.
    Kind kind_of(std::uint32_t gid, std::string& why) const {
        // Id 0 is a cell without a tile. It is empty whatever tilesets the map has, even one whose
        // first id is 0.
        if (gid == 0) {
            return Kind::Empty;
        }
        // The tileset with the largest first id at or below `gid`.
        const auto after =
            std::upper_bound(tilesets_.begin(), tilesets_.end(), gid,
                             [](std::uint32_t id, const Tileset& t) { return id < t.firstgid; });
        // The search finds the first tileset that starts above gid, so the one before it is the
        // owner. With first ids 1 and 6, gid 7 belongs to the second tileset as its tile 1; a gid
        // below the smallest first id has no owner.
        const Tileset* tileset = after == tilesets_.begin() ? nullptr : &*(after - 1);
        if (tileset == nullptr) {
            // A fault shows in why alone, which stays untouched on success. A caller therefore
            // passes an empty string and tests it afterwards; the Empty returned along with a
            // fault carries no meaning.
            why = "holds the tile id " + std::to_string(gid) + ", which no tileset holds";
            return Kind::Empty;
        }
        const std::uint32_t id = gid - tileset->firstgid;
        const std::string tile =
            "tile " + std::to_string(id) + " of the tileset " + quoted(tileset->name);
        // Catches ids in the gap behind a tileset: with a first id of 1 and a count of 5, gid 6
        // gives tile 5, one past the end. A tileset without a count is not tested.
        if (tileset->tilecount && id >= *tileset->tilecount) {
            why = "holds the tile id " + std::to_string(gid) + ", which no tileset holds";
            return Kind::Empty;
        }
        if (!tileset->has_kinds) {
            // Without any "kind" property the tile's place decides: with a first id of 1, gid 2 is
            // tile 1 and takes the second entry of kTilesetKinds.
            if (id < kTilesetKinds.size()) {
                return kTilesetKinds[id];
            }
            why = "holds " + tile +
                  ", which has no kind: in a tileset without \"kind\" properties the first five "
                  "tiles are empty, stone, head, apple and mine";
            return Kind::Empty;
        }
        // kinds_ runs parallel to the sorted tilesets_, so the distance from the first tileset is
        // the index here.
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

    // The first tile of each kind, as a writer puts it in a cell; 0 when the tilesets have none
    // (for Empty, the cell is then left without a tile).
    std::optional<std::uint32_t> gid_of(Kind wanted) const {
        // Tries the tilesets by rising first id and returns the first tile that fits, without flip
        // bits. If none fits, Empty falls back to 0, while another kind gives nullopt, which the
        // caller has to report.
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
                // Only a tile that reads back as the kind will do: a tile listed twice, or one
                // that another tileset's ids cover, reads as something else.
                const std::uint64_t gid = std::uint64_t{tileset.firstgid} + id;
                std::string why;
                // The sum is formed in 64 bits and has to stay below kFlipBits, or part of the id
                // would be read as flips. 0 is passed over because it stands for no tile. An unset
                // why is tested as well, since kind_of returns Empty for faults too.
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

  private:
    std::vector<Tileset> tilesets_;
    std::vector<std::unordered_map<std::uint32_t, const std::string*>> kinds_;
};

// A carriage return alone counts as a line break too.
bool holds_line_break(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Applies the rules from the outside in: the map's form, the choice of the layer, its size and
// data, then the cells. The first fault ends the reading. A result that is returned has exactly
// kLayerTiles ids and its head in place, and update_level_map indexes it without further tests.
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
                    "the \"label\" property holds a line break, which the level code's first "
                    "line cannot hold");
    }
    // A layer named kFieldLayerName is taken wherever it stands among the others. A map's single
    // tile layer serves under any name: named is then 0 and chosen keeps its 0.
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
    result.layer = chosen;
    const TileLayer* layer = &shape.layers[chosen];
    const std::string what = "the layer " + quoted(layer->name);
    if (layer->width != kColumns || layer->height != kRows) {
        file.refuse(layer->offset, what + " is " + std::to_string(layer->width) + " x " +
                                       std::to_string(layer->height) +
                                       " tiles; a level is 40 x 29");
    }
    // Held back until now, when the layer is known to be the one that counts. It has to come
    // before the decoding, because form keeps its default of Csv when the encoding was not
    // understood.
    if (!layer->form_fault.empty()) {
        file.refuse(layer->offset, layer->form_fault);
    }
    if (layer->form == DataForm::JsonArray) {
        for (const CsvNumber& number : layer->array) {
            result.ids.push_back(number.value);
        }
    } else if (layer->form == DataForm::Csv) {
        const CsvTiles csv = read_csv_tiles(layer->text, kLayerTiles);
        if (!csv.ok()) {
            file.refuse(layer->offset, what + " holds " + csv.error);
        }
        for (const CsvNumber& number : csv.numbers) {
            result.ids.push_back(number.value);
        }
    } else {
        LayerTiles tiles = read_base64_tiles(layer->text, layer->compression, kLayerTiles);
        if (!tiles.ok()) {
            file.refuse(layer->offset, what + ": " + tiles.error);
        }
        result.ids = std::move(tiles.ids);
    }
    // The decoders check an upper limit and not a count, so data that stops early at a whole id
    // gets this far. The loop over the cells below needs the exact number.
    if (result.ids.size() != kLayerTiles) {
        file.refuse(layer->offset, what + " holds " + std::to_string(result.ids.size()) +
                                       " tiles; a level's layer holds 1160");
    }
    const KindTable kinds(shape.tilesets);
    bool any_tile = false;
    // The flip bits are masked off, here and below, because a mirrored or turned tile keeps its
    // kind.
    for (std::uint32_t id : result.ids) {
        any_tile = any_tile || (id & ~kFlipBits) != 0;
    }
    // Without this test the first tile would be reported as an id that no tileset holds. A map
    // with no tiles at all passes here and is refused later for its missing head.
    if (any_tile && kinds.empty()) {
        file.refuse(shape.offset, "the map has no tileset");
    }
    // Cells count from 1 and ids from 0, so cell 1 reads ids[0].
    for (int index = 1; index <= kCellCount; ++index) {
        std::string why;
        const Kind kind =
            kinds.kind_of(result.ids[static_cast<std::size_t>(index - 1)] & ~kFlipBits, why);
        if (!why.empty()) {
            file.refuse(layer->offset, "the tile at " + cell_place(index) + " " + why);
        }
        // Together with the test after the loop this leaves exactly one head: none may stand
        // elsewhere, and kHeadCell must have one.
        if (kind == Kind::Head && index != kHeadCell) {
            file.refuse(layer->offset, "a head stands at " + cell_place(index) +
                                           "; the head stands at " + cell_place(kHeadCell) +
                                           " and nowhere else");
        }
        result.level.cells[static_cast<std::size_t>(index)] = kind;
    }
    if (result.level.cells[kHeadCell] != Kind::Head) {
        file.refuse(layer->offset, "the head must stand at " + cell_place(kHeadCell) +
                                       ", which holds " + kind_word(result.level.cells[kHeadCell]));
    }
    result.level.label = shape.label;
    result.level.has_label = shape.has_label;
    return result;
}

// ---- writing ----

struct Edit {
    // Counts in the bytes as they were read; edits further up in the file do not shift it.
    Span span;
    std::string text;
};

// Copies the bytes between the spans and puts each text in place of its span: replacing 2 to 4 of
// "abcdef" by "X" gives "abXef". The edits may come in any order, but their spans must not
// overlap, since the length of the stretch between two is found by subtraction. Without edits the
// result equals the input.
std::string apply_edits(std::string_view bytes, std::vector<Edit> edits) {
    std::sort(edits.begin(), edits.end(),
              [](const Edit& a, const Edit& b) { return a.span.begin < b.span.begin; });
    std::string out;
    out.reserve(bytes.size() + 64);
    std::size_t at = 0;
    for (const Edit& edit : edits) {
        out.append(bytes.substr(at, edit.span.begin - at));
        out += edit.text;
        at = edit.span.end;
    }
    out.append(bytes.substr(at));
    return out;
}

// The ids as Tiled writes CSV: a line break, then one line per row, a comma after every id but
// the last.
std::string csv_rows(const std::vector<std::uint32_t>& ids, std::string_view row_end) {
    // Gives the rows alone: the breaks before the first and after the last come from the callers.
    // With 40 columns, row_end follows the commas of ids 40, 80 and so on, while the very last id
    // gets neither comma nor break.
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        text += std::to_string(ids[i]);
        if (i + 1 < ids.size()) {
            text += ',';
            if ((i + 1) % kColumns == 0) {
                text += row_end;
            }
        }
    }
    return text;
}

// Gives the ids for a new map, whose tileset starts at 1 and has its tiles in the order of
// kTilesetKinds, so the entry at index 1 becomes id 2. The table has to list every kind once: a
// kind missing from it would add no id and shift the cells that follow.
std::vector<std::uint32_t> field_ids(const LevelGrid& grid) {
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

// Writes the whole file from fixed text, with the label, the image name, the kinds and the tiles
// filled in. The sizes are spelled out, so they have to change together with kColumns, kRows,
// kTilePixels and the number of kinds, or read_field would refuse the result.
std::string tmx_map(const LevelGrid& grid, std::string_view label) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"40\" "
        "height=\"29\" tilewidth=\"16\" tileheight=\"16\" infinite=\"0\" nextlayerid=\"2\" "
        "nextobjectid=\"1\">\n"
        " <properties>\n"
        "  <property name=\"label\" value=\"" +
        xml_escaped(label) +
        "\"/>\n"
        " </properties>\n"
        " <tileset firstgid=\"1\" name=\"mazeplot-cells\" tilewidth=\"16\" tileheight=\"16\" "
        "tilecount=\"5\" columns=\"5\">\n"
        "  <image source=\"" +
        std::string(kCellsImageName) + "\" width=\"80\" height=\"16\"/>\n";
    // These properties set has_kinds when the map is read back, so the kinds then come from them
    // and not from the places of the tiles.
    for (std::size_t id = 0; id < kTilesetKinds.size(); ++id) {
        text += "  <tile id=\"" + std::to_string(id) +
                "\">\n"
                "   <properties>\n"
                "    <property name=\"kind\" value=\"" +
                std::string(kind_text(kTilesetKinds[id])) +
                "\"/>\n"
                "   </properties>\n"
                "  </tile>\n";
    }
    text +=
        " </tileset>\n"
        " <layer id=\"1\" name=\"field\" width=\"40\" height=\"29\">\n"
        "  <data encoding=\"csv\">\n" +
        csv_rows(field_ids(grid), "\n") +
        "\n</data>\n"
        " </layer>\n"
        "</map>\n";
    return text;
}

// Gives the same map as tmx_map, in JSON. The layer carries no "encoding", so read_json_layer
// takes its data as an array of numbers. The members stand in alphabetical order within their
// objects, and the same sizes are spelled out as in the XML.
std::string json_map(const LevelGrid& grid, std::string_view label) {
    std::string text =
        "{ \"compressionlevel\":-1,\n"
        " \"height\":29,\n"
        " \"infinite\":false,\n"
        " \"layers\":[\n"
        "        {\n"
        "         \"data\":[" +
        csv_rows(field_ids(grid), "\n                ") +
        "],\n"
        "         \"height\":29,\n"
        "         \"id\":1,\n"
        "         \"name\":\"field\",\n"
        "         \"opacity\":1,\n"
        "         \"type\":\"tilelayer\",\n"
        "         \"visible\":true,\n"
        "         \"width\":40,\n"
        "         \"x\":0,\n"
        "         \"y\":0\n"
        "        }],\n"
        " \"nextlayerid\":2,\n"
        " \"nextobjectid\":1,\n"
        " \"orientation\":\"orthogonal\",\n"
        " \"properties\":[\n"
        "        {\n"
        "         \"name\":\"label\",\n"
        "         \"type\":\"string\",\n"
        "         \"value\":" +
        json_quoted(label) +
        "\n"
        "        }],\n"
        " \"renderorder\":\"right-down\",\n"
        " \"tileheight\":16,\n"
        " \"tilesets\":[\n"
        "        {\n"
        "         \"columns\":5,\n"
        "         \"firstgid\":1,\n"
        "         \"image\":\"" +
        std::string(kCellsImageName) +
        "\",\n"
        "         \"imageheight\":16,\n"
        "         \"imagewidth\":80,\n"
        "         \"margin\":0,\n"
        "         \"name\":\"mazeplot-cells\",\n"
        "         \"spacing\":0,\n"
        "         \"tilecount\":5,\n"
        "         \"tileheight\":16,\n"
        "         \"tiles\":[";
    for (std::size_t id = 0; id < kTilesetKinds.size(); ++id) {
        // JSON allows no comma after the last item, so every tile but the first brings the comma
        // before it.
        text += id == 0 ? "\n" : ",\n";
        text +=
            "                {\n"
            "                 \"id\":" +
            std::to_string(id) +
            ",\n"
            "                 \"properties\":[\n"
            "                        {\n"
            "                         \"name\":\"kind\",\n"
            "                         \"type\":\"string\",\n"
            "                         \"value\":" +
            json_quoted(kind_text(kTilesetKinds[id])) +
            "\n"
            "                        }]\n"
            "                }";
    }
    text +=
        "],\n"
        "         \"tilewidth\":16\n"
        "        }],\n"
        " \"tilewidth\":16,\n"
        " \"type\":\"map\",\n"
        " \"version\":\"1.8\",\n"
        " \"width\":40\n"
        "}\n";
    return text;
}

// The white space that opens and the white space that closes `text`.
std::pair<std::string_view, std::string_view> outer_space(std::string_view text) {
    // Text that is all white space goes to the opening part alone; counted as the closing part
    // too, it would be written twice.
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {text, {}};
    }
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return {text.substr(0, first), text.substr(last + 1)};
}

// The line end the file uses: CR LF when its first line ends so.
std::string_view line_end_of(std::string_view bytes) {
    // A file without a line break, or one that opens with it, is given a plain LF. The test for
    // newline > 0 also keeps the look at the byte before it inside the text.
    const std::size_t newline = bytes.find('\n');
    return newline != std::string_view::npos && newline > 0 && bytes[newline - 1] == '\r' ? "\r\n"
                                                                                          : "\n";
}

std::vector<Edit> data_edits(std::string_view bytes, const TileLayer& layer,
                             const std::vector<std::uint32_t>& ids) {
    // Changes as little as the form allows: single numbers in a JSON array or in plain CSV, and
    // otherwise the whole content. ids must be as long as the layer's own list, which holds for a
    // layer that read_field has accepted.
    std::vector<Edit> edits;
    if (layer.form == DataForm::JsonArray) {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (layer.array[i].value != ids[i]) {
                edits.push_back(
                    {{layer.array[i].begin, layer.array[i].end}, std::to_string(ids[i])});
            }
        }
        return edits;
    }
    const std::string_view raw =
        bytes.substr(layer.text_span.begin, layer.text_span.end - layer.text_span.begin);
    if (layer.form == DataForm::Csv && layer.text_plain) {
        // Scanned again for the offsets, which read_field does not keep. The same text has passed
        // there with the right count, so this cannot fail. The offsets count from the start of the
        // text, hence the added start of the span.
        const CsvTiles csv = read_csv_tiles(layer.text, kLayerTiles);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (csv.numbers[i].value != ids[i]) {
                edits.push_back({{layer.text_span.begin + csv.numbers[i].begin,
                                  layer.text_span.begin + csv.numbers[i].end},
                                 std::to_string(ids[i])});
            }
        }
        return edits;
    }
    // Four bytes of an id do not line up with base64's groups of three, and compression spreads a
    // change even further, so the content is written anew. CSV whose text differs from the file's
    // bytes goes the same way. The white space around the content is kept.
    const auto [lead, trail] = outer_space(raw);
    const std::string body = layer.form == DataForm::Csv ? csv_rows(ids, line_end_of(bytes))
                                                         : base64_tiles(ids, layer.compression);
    edits.push_back({layer.text_span, std::string(lead) + body + std::string(trail)});
    return edits;
}

// Gives the one edit that brings the map to the wanted label, or nothing when no change is needed.
// A label that is there is replaced, even by an empty one, and its property stays. A missing label
// stays missing when the wanted one is empty.
std::optional<Edit> label_edit(std::string_view bytes, const MapShape& shape,
                               std::string_view label) {
    if (shape.has_label) {
        if (shape.label == label) {
            return std::nullopt;
        }
        if (shape.label_wants_value) {
            // The space at the front parts the new attribute from the name before it.
            return Edit{shape.label_span, " value=\"" + xml_escaped(label) + "\""};
        }
        return Edit{shape.label_span,
                    shape.format == MapFormat::Tmx ? xml_escaped(label) : json_quoted(label)};
    }
    if (label.empty()) {
        return std::nullopt;
    }
    const std::string_view line_end = line_end_of(bytes);
    if (shape.format == MapFormat::Json) {
        const std::string property =
            "{\"name\":\"label\",\"type\":\"string\",\"value\":" + json_quoted(label) + "}";
        if (shape.has_properties) {
            // The new property goes last in the array. It needs a comma before it when others are
            // there, while in an empty array a comma would make the JSON malformed.
            return Edit{{shape.properties_end, shape.properties_end},
                        (shape.properties_empty ? "" : ",") + property};
        }
        // The comma at the end relies on another member coming after it. A map that has been read
        // has some, such as its "width".
        return Edit{{shape.map_content_begin, shape.map_content_begin},
                    "\"properties\":[" + property + "],"};
    }
    const std::string property = "<property name=\"label\" value=\"" + xml_escaped(label) + "\"/>";
    if (shape.has_properties && !shape.properties_self_closing) {
        // The new property goes on a line of its own, one step deeper than "</properties>".
        std::size_t line_start = shape.properties_end;
        while (line_start > 0 && (bytes[line_start - 1] == ' ' || bytes[line_start - 1] == '\t')) {
            --line_start;
        }
        const std::string indent(bytes.substr(line_start, shape.properties_end - line_start));
        // The indent of the closing tag already stands before the insertion point, so one more
        // space sets the property a step deeper. The indent is then repeated for the closing tag,
        // which moves to the next line: one space before it becomes two before the property and
        // one before the tag.
        return Edit{{shape.properties_end, shape.properties_end},
                    " " + property + std::string(line_end) + indent};
    }
    // For a map without properties or with a self-closing element. The first line has no indent of
    // its own, since the replaced element already has one in the file and the insertion at the end
    // adds a space.
    const std::string block = "<properties>" + std::string(line_end) + "  " + property +
                              std::string(line_end) + " </properties>";
    if (shape.has_properties) {
        return Edit{shape.properties_span, block};
    }
    return Edit{{shape.map_content_begin, shape.map_content_begin},
                std::string(line_end) + " " + block};
}

}  // namespace

// Goes by the last dot, provided that it stands after the last slash of either kind:
// "maps.v2/level" has no suffix, because its dot belongs to the folder.
std::optional<MapFormat> map_format_of(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.find_last_of("/\\");
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return std::nullopt;
    }
    std::string suffix(path.substr(dot + 1));
    for (char& c : suffix) {
        // Lowers ASCII letters alone, whatever the locale, so "TMX" is compared as "tmx". The
        // entries of kMapSuffixes have to be in lower case and without a dot to match.
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // The order of kMapSuffixes matters: its first entry stands for the XML format and the rest
    // for JSON.
    for (std::size_t i = 0; i < kMapSuffixes.size(); ++i) {
        if (suffix == kMapSuffixes[i]) {
            return i == 0 ? MapFormat::Tmx : MapFormat::Json;
        }
    }
    return std::nullopt;
}

std::string map_fault_text(std::string_view shown_path, const MapFault& fault) {
    std::string text(shown_path);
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

// Turns a thrown Refusal into the fault of the result. The level and label_line are set when the
// reading went through; exceptions of other types pass on to the caller.
MapRead read_level_map(std::string_view bytes, MapFormat format, const TilesetLoader& tilesets) {
    MapRead read;
    try {
        const ReadField field = read_field(bytes, format, tilesets);
        read.level = field.level;
        // The line of the "label" property, or of the map's start when it has none, so there is a
        // line to name in either case.
        read.label_line =
            place_of(bytes, field.shape.has_label ? field.shape.label_offset : field.shape.offset)
                .line;
    } catch (const Refusal& refusal) {
        read.fault = refusal.fault;
    }
    return read;
}

// Needs no loader, neither here nor to read the result back, since both forms hold their tileset
// inside.
std::string write_level_map(const LevelGrid& grid, std::string_view label, MapFormat format) {
    return format == MapFormat::Tmx ? tmx_map(grid, label) : json_map(grid, label);
}

// Reads and checks the map first, so a map that is no level is refused before anything is changed.
// A cell whose kind stays the same keeps its stored id, with its flips and the tile chosen among
// several of one kind. A cell that changes gets the tile from gid_of, without flips.
MapUpdate update_level_map(std::string_view bytes, MapFormat format, const TilesetLoader& tilesets,
                           const LevelGrid& grid, std::string_view label) {
    MapUpdate update;
    try {
        const ReadField field = read_field(bytes, format, tilesets);
        const KindTable kinds(field.shape.tilesets);
        std::vector<std::uint32_t> ids = field.ids;
        for (int index = 1; index <= kCellCount; ++index) {
            const Kind kind = grid.cell_kind(index);
            if (kind == field.level.cells[static_cast<std::size_t>(index)]) {
                continue;
            }
            const std::optional<std::uint32_t> gid = kinds.gid_of(kind);
            // One kind without a tile refuses the whole update: the ids changed so far are dropped
            // and no bytes are handed back. The fault names the line where the layer starts.
            if (!gid) {
                const TextPlace place = place_of(bytes, field.shape.layers[field.layer].offset);
                update.fault =
                    MapFault{"the map's tilesets hold no tile of the kind " + kind_word(kind),
                             place.line,
                             0,
                             {}};
                return update;
            }
            ids[static_cast<std::size_t>(index - 1)] = *gid;
        }
        std::vector<Edit> edits;
        // A new label alone leaves the data untouched. This matters for base64, where data_edits
        // would write all of it anew and compressed ids might come out as other bytes.
        if (ids != field.ids) {
            edits = data_edits(bytes, field.shape.layers[field.layer], ids);
        }
        // The label lies among the map's properties and the data inside a layer, so the spans do
        // not overlap. apply_edits sorts them, so either may come first.
        if (std::optional<Edit> edit = label_edit(bytes, field.shape, label)) {
            edits.push_back(std::move(*edit));
        }
        update.bytes = apply_edits(bytes, std::move(edits));
    } catch (const Refusal& refusal) {
        update.fault = refusal.fault;
    }
    return update;
}

// Clears the grid first, so the empty cells of the level need no call. The head cell is passed
// over and stays as clear_the_map leaves it; a level that was read from a map has its head there
// and nowhere else.
void place_level_map(const LevelMap& level, LevelGrid& grid) {
    grid.clear_the_map();
    for (int index = 1; index <= kCellCount; ++index) {
        const Kind kind = level.cells[static_cast<std::size_t>(index)];
        if (index != kHeadCell && kind != Kind::Empty) {
            grid.place_kind(index, kind);
        }
    }
}

}  // namespace mazeplot
