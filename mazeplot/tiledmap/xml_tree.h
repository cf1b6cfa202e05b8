// A small XML reader for Tiled's map and tileset files. The text is checked whole once; its
// elements are then read where they stand, when asked for, so that reading keeps no copy of what
// the map reader never looks at, and the offsets of every attribute value and every element's
// content are known to change a map in place.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "checked_text.h"

namespace mazeplot {

struct XmlAttribute {
    std::string name;
    std::string value;            // entities resolved
    std::size_t value_begin = 0;  // offset of the raw value, inside the quotes
    std::size_t value_end = 0;    // offset just past the raw value
};

class XmlChildren;

// One element of a checked XML text, its start tag read; it refers to that text, which must
// outlive it.
class XmlElement {
  public:
    std::string name;
    std::vector<XmlAttribute> attributes;
    std::size_t start = 0;          // offset of the "<" that opens the element
    std::size_t content_begin = 0;  // offset just past the start tag
    bool self_closing = false;

    XmlElement() = default;
    // The element whose start tag opens at byte `at` of `checked`.
    XmlElement(std::shared_ptr<const CheckedText> checked, std::size_t at);

    // The attribute of that name, or nullptr.
    const XmlAttribute* attribute(std::string_view attribute_name) const;
    // The first child element of that name, or none.
    std::optional<XmlElement> child(std::string_view child_name) const;
    // The child elements, in order.
    XmlChildren children() const;

    // Offset of the end tag (content_begin for "<x/>").
    std::size_t content_end() const { return content().end; }
    // The character data directly inside, entities resolved.
    const std::string& text() const { return content().text; }
    // No markup inside but child elements: no CDATA, comments or processing instructions.
    bool plain_content() const { return content().plain; }
    bool has_children() const { return content().has_children; }

    // What the element holds, read once when first asked for.
    struct Content {
        std::string text;
        std::size_t end = 0;
        bool plain = true;
        bool has_children = false;
    };

  private:
    friend class XmlChildren;
    const Content& content() const;

    std::shared_ptr<const CheckedText> document_;
    mutable std::optional<Content> content_;
};

// The child elements of an element, read one after the other as the loop goes.
class XmlChildren {
  public:
    class iterator {
      public:
        const XmlElement& operator*() const { return child_; }
        const XmlElement* operator->() const { return &child_; }
        iterator& operator++();
        bool operator==(const iterator& other) const { return at_end_ == other.at_end_; }

      private:
        friend class XmlChildren;
        void find_from(std::size_t pos);

        std::shared_ptr<const CheckedText> document_;
        XmlElement child_;
        bool at_end_ = true;
    };

    // The children in the content that starts at `content_begin`; none when `empty`.
    XmlChildren(std::shared_ptr<const CheckedText> document, std::size_t content_begin, bool empty)
        : document_(std::move(document)), content_begin_(content_begin), empty_(empty) {}

    iterator begin() const;
    iterator end() const { return {}; }

  private:
    std::shared_ptr<const CheckedText> document_;
    std::size_t content_begin_ = 0;
    bool empty_ = true;
};

struct XmlDocument {
    XmlElement root;
    std::string error;             // empty when the text is well-formed
    std::size_t error_offset = 0;  // where the fault was seen

    bool ok() const { return error.empty(); }
};

// Checks `text` (UTF-8) and hands out its root element, or says what is wrong and where. The
// document refers to `text`, which must outlive it.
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
