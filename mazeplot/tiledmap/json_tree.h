// A small JSON reader for Tiled's JSON maps and tilesets: the value tree with the byte range of
// every value, so that a map can be changed in place and every other byte kept.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mazeplot {

struct JsonMember;

struct JsonValue {
    enum class Type { Null, Boolean, Number, String, Array, Object };

    Type type = Type::Null;
    bool boolean = false;
    double number = 0;
    std::string text;  // a string's value, escapes resolved
    std::vector<JsonValue> items;
    std::vector<JsonMember> members;  // an object's, in the file's order
    std::size_t begin = 0;            // offset of the value's first byte (a string's opening quote)
    std::size_t end = 0;              // offset just past its last byte

    // The member of that name of an object, or nullptr.
    const JsonValue* member(std::string_view name) const;
    // Whether it is a number with no fraction.
    bool is_integer() const;
};

struct JsonMember {
    std::string name;
    JsonValue value;
};

struct JsonDocument {
    JsonValue root;
    std::string error;  // empty when the text is well-formed
    std::size_t error_offset = 0;

    bool ok() const { return error.empty(); }
};

// Reads `text` (UTF-8) into its value tree, or says what is wrong and where.
JsonDocument read_json(std::string_view text);

// `text` as a JSON string, quotes included.
std::string json_quoted(std::string_view text);

}  // namespace mazeplot
