/*
 * Turns TMX text into a MapShape in two passes over the children of the map element: first the
 * properties and tilesets, then the layers, with groups searched recursively. Broken XML, a wrong
 * root, a bad number or a doubled label ends the reading through refuse(), whereas a layer whose
 * data has an unfit form is kept with form_fault set. Byte offsets are stored beside the decoded
 * label and layer text, so that the raw text can be found again.
 */
#include "tmx_reader.h"

#include <optional>

#include "tileset_file.h"

namespace mazeplot {

namespace {

// Values from 0 to 2147483647 pass, so the cast to int loses nothing; 2147483648 is refused. The
// code after each refusal relies on refuse() not returning, as `attribute` would be null there.
int xml_number(const FileReader& file, const XmlElement& element, std::string_view name,
               std::string_view what) {
    const XmlAttribute* attribute = element.attribute(name);
    if (attribute == nullptr) {
        file.refuse(element.start, std::string(what) + " has no \"" + std::string(name) + "\"");
    }
    const std::optional<long long> value = whole_number(attribute->value);
    if (!value || *value < 0 || *value > 0x7FFFFFFF) {
        file.refuse(element.start, std::string(what) + " has the " + std::string(name) + " " +
                                       quoted(attribute->value) + ", which is no whole number");
    }
    return static_cast<int>(*value);
}

// A missing attribute and an empty one both give an empty string; code that must tell them apart
// asks attribute() itself.
std::string xml_text(const XmlElement& element, std::string_view name) {
    const XmlAttribute* attribute = element.attribute(name);
    return attribute != nullptr ? attribute->value : std::string();
}

// A property's value: its "value" attribute, or its text for a text of several lines.
std::string xml_property_value(const XmlElement& property) {
    const XmlAttribute* value = property.attribute("value");
    return value != nullptr ? value->value : property.text();
}

}  // namespace

void read_tmx_tiles(const FileReader& file, const XmlElement& element, Tileset& tileset) {
    tileset.name = xml_text(element, "name");
    if (element.attribute("tilecount") != nullptr) {
        tileset.tilecount =
            static_cast<std::uint32_t>(xml_number(file, element, "tilecount", "the tileset"));
    }
    for (const XmlElement& tile : element.children()) {
        if (tile.name != "tile") {
            continue;
        }
        const std::optional<XmlElement> properties = tile.child("properties");
        if (!properties) {
            continue;
        }
        for (const XmlElement& property : properties->children()) {
            if (property.name == "property" && xml_text(property, "name") == "kind") {
                // The id is asked for once a "kind" is found, so a tile without a kind may lack an
                // id. Two "kind" properties on one tile give two entries, in file order.
                const int id = xml_number(file, tile, "id", "a tile of the tileset");
                tileset.has_kinds = true;
                tileset.kinds.push_back(
                    {static_cast<std::uint32_t>(id), xml_property_value(property)});
            }
        }
    }
}

namespace {

void read_xml_layer(const FileReader& file, const XmlElement& element, MapShape& shape) {
    TileLayer layer;
    layer.offset = element.start;
    layer.name = xml_text(element, "name");
    layer.width = xml_number(file, element, "width", "the layer " + quoted(layer.name));
    layer.height = xml_number(file, element, "height", "the layer " + quoted(layer.name));
    const std::optional<XmlElement> data = element.child("data");
    if (!data) {
        layer.form_fault = "the layer " + quoted(layer.name) + " holds no data";
    } else {
        layer.data.text = data->text();
        layer.text_span = {data->content_begin, data->content_end()};
        // Plain means that the raw bytes equal the resolved text. For "1,&#50;" the text is "1,2"
        // but the span covers seven bytes, so a position in the text would not lead to the same
        // place in the file.
        layer.text_plain =
            data->plain_content() && !data->has_children() &&
            file.text().substr(data->content_begin, data->content_end() - data->content_begin) ==
                data->text();
        if (data->child("chunk")) {
            layer.form_fault =
                "the layer " + quoted(layer.name) + " is made of chunks, as an infinite map's are";
        } else {
            const DataEncoding encoding =
                data_encoding_named(xml_text(*data, "encoding"), xml_text(*data, "compression"),
                                    DataForm::Csv, "the layer " + quoted(layer.name));
            layer.data.form = encoding.form;
            layer.data.compression = encoding.compression;
            layer.form_fault = encoding.fault;
        }
    }
    shape.layers.push_back(std::move(layer));
}

void read_xml_layers(const FileReader& file, const XmlElement& parent, MapShape& shape) {
    for (const XmlElement& child : parent.children()) {
        if (child.name == "layer") {
            read_xml_layer(file, child, shape);
        } else if (child.name == "group") {
            // Layers inside a group are appended where the group stands, which flattens the
            // nesting in document order. The depth limit of read_xml also bounds this recursion.
            read_xml_layers(file, child, shape);
        }
    }
}

void read_xml_label(const FileReader& file, const XmlElement& properties, MapShape& shape) {
    shape.has_properties = true;
    // For "<properties/>" this offset lies past the whole tag, as there is no end tag;
    // properties_self_closing tells the two cases apart.
    shape.properties_end = properties.content_end();
    shape.properties_self_closing = properties.self_closing;
    shape.properties_span = {properties.start, properties.content_end()};
    for (const XmlElement& property : properties.children()) {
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
            // Entities may stand here, but a comment, CDATA section or child element would put
            // bytes into the span that are no part of the label as such.
            if (!property.plain_content() || property.has_children()) {
                file.refuse(property.start, "the \"label\" property holds markup");
            }
            shape.label = property.text();
            shape.label_span = {property.content_begin, property.content_end()};
            if (property.self_closing) {
                shape.label_wants_value = true;
                // With no content to replace, the span is empty and sits just before the "/>". If
                // <property name="label"/> starts at byte 100, content_begin is 124 and the span
                // runs from 122 to 122, a place inside the tag where an attribute can go.
                shape.label_span = {property.content_begin - 2, property.content_begin - 2};
            }
        }
    }
}

}  // namespace

MapShape read_tmx(std::string_view bytes, const TilesetLoader& loader) {
    const FileReader file(bytes, {});
    const XmlDocument document = read_xml(bytes);
    if (!document.ok()) {
        file.refuse(document.error_offset, "the file is no well-formed XML: " + document.error,
                    true);
    }
    // `map` refers into `document`, whose elements read from `bytes`, so both must live until the
    // layers are done.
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
    for (const XmlElement& child : map.children()) {
        // The shape has room for one set of property offsets, so a second properties element is
        // passed over.
        if (child.name == "properties" && !shape.has_properties) {
            read_xml_label(file, child, shape);
        } else if (child.name == "tileset") {
            Tileset tileset;
            // The first id belongs to the map and not to the tileset, so it is read from this
            // element even when "source" names another file.
            tileset.firstgid =
                static_cast<std::uint32_t>(xml_number(file, child, "firstgid", "a tileset"));
            if (const XmlAttribute* source = child.attribute("source")) {
                read_external_tileset(file, child.start, source->value, loader, tileset);
            } else {
                read_tmx_tiles(file, child, tileset);
            }
            shape.tilesets.push_back(std::move(tileset));
        }
    }
    read_xml_layers(file, map, shape);
    return shape;
}

}  // namespace mazeplot
