// A small JSON reader for Tiled's JSON maps and tilesets. The text is checked whole once; its
// values are then read where they stand, when asked for, so that reading keeps no copy of what
// the map reader never looks at, and every value's byte range is known to change it in place.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "checked_text.h"

namespace mazeplot {

class JsonItems;

// One value of a checked JSON text; it refers to that text, which must outlive it.
class JsonValue {
  public:
    enum class Type { Null, Boolean, Number, String, Array, Object };

    Type type = Type::Null;
    std::size_t begin = 0;  // offset of the value's first byte (a string's opening quote)
    std::size_t end = 0;    // offset just past its last byte

    JsonValue() = default;
    // The value that starts at byte `at` of `checked`.
    JsonValue(std::shared_ptr<const CheckedText> checked, std::size_t at);

    // A boolean's value.
    bool boolean() const;
    // A number's value.
    double number() const;
    // A string's value, escapes resolved.
    std::string text() const;
    // The first member of that name of an object, or none.
    std::optional<JsonValue> member(std::string_view name) const;
    // An array's values, in order.
    JsonItems items() const;
    // Whether it is a number with no fraction.
    bool is_integer() const;

  private:
    std::shared_ptr<const CheckedText> document_;
};

// The values of an array, read one after the other as the loop goes.
class JsonItems {
  public:
    class iterator {
      public:
        const JsonValue& operator*() const { return item_; }
        const JsonValue* operator->() const { return &item_; }
        iterator& operator++();
        bool operator==(const iterator& other) const { return at_end_ == other.at_end_; }

      private:
        friend class JsonItems;
        std::shared_ptr<const CheckedText> document_;
        JsonValue item_;
        bool at_end_ = true;
    };

    // The values of the array that begins at `array_begin` of `document`; none without one.
    JsonItems(std::shared_ptr<const CheckedText> document, std::size_t array_begin)
        : document_(std::move(document)), begin_(array_begin) {}

    iterator begin() const;
    iterator end() const { return {}; }
    bool empty() const { return begin() == end(); }

  private:
    std::shared_ptr<const CheckedText> document_;
    std::size_t begin_ = 0;
};

struct JsonDocument {
    JsonValue root;
    std::string error;  // empty when the text is well-formed
    std::size_t error_offset = 0;

    bool ok() const { return error.empty(); }
};

// Checks `text` (UTF-8) and hands out its root value, or says what is wrong and where. The
// document refers to `text`, which must outlive it.
JsonDocument read_json(std::string_view text);

// `text` as a JSON string, quotes included.
std::string json_quoted(std::string_view text);

}  // namespace mazeplot
