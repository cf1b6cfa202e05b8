// A small XML reader for Tiled's map and tileset files: the element tree with the byte offsets
// of every attribute value and of every element's content, so that a map can be changed in
// place and every other byte kept.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mazeplot {

struct XmlAttribute {
    std::string name;
    std::string value;            // entities resolved
    std::size_t value_begin = 0;  // offset of the raw value, inside the quotes
    std::size_t value_end = 0;    // offset just past the raw value
};

struct XmlElement {
    std::string name;
    std::vector<XmlAttribute> attributes;
    std::vector<XmlElement> children;
    std::string text;               // the character data directly inside, entities resolved
    std::size_t start = 0;          // offset of the "<" that opens the element
    std::size_t content_begin = 0;  // offset just past the start tag
    std::size_t content_end = 0;    // offset of the end tag (content_begin for "<x/>")
    bool self_closing = false;
    bool plain_content = true;  // no markup inside but child elements: no CDATA, comments

    // The attribute of that name, or nullptr.
    const XmlAttribute* attribute(std::string_view attribute_name) const;
    // The first child element of that name, or nullptr.
    const XmlElement* child(std::string_view child_name) const;
};

struct XmlDocument {
    XmlElement root;
    std::string error;             // empty when the text is well-formed
    std::size_t error_offset = 0;  // where the fault was seen

    bool ok() const { return error.empty(); }
};

// Reads `text` (UTF-8) into its element tree, or says what is wrong and where.
XmlDocument read_xml(std::string_view text);

// `text` with the five characters that XML quotes in an attribute written as entities, and
// tabs and line breaks as character references, so that a reader gets them back unchanged.
std::string xml_escaped(std::string_view text);

// The 1-based line and column of byte `offset` in `text`.
struct TextPlace {
    int line = 1;
    int column = 1;
};
TextPlace place_of(std::string_view text, std::size_t offset);

}  // namespace mazeplot
