#include "json_tree.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "common/text/utf8.h"

namespace mazeplot {

namespace {

constexpr int kDepthLimit = 200;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    JsonDocument run() {
        JsonDocument document;
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") {
            pos_ = 3;
        }
        skip_space();
        value(document.root, 0);
        skip_space();
        if (ok() && pos_ < text_.size()) {
            fail("text after the end of the JSON value");
        }
        document.error = error_;
        document.error_offset = error_offset_;
        return document;
    }

  private:
    bool ok() const { return error_.empty(); }
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    void fail(std::string message) {
        if (ok()) {
            error_ = std::move(message);
            error_offset_ = pos_ < text_.size() ? pos_ : text_.size();
        }
    }

    void skip_space() {
        while (pos_ < text_.size() && is_space(text_[pos_])) {
            ++pos_;
        }
    }

    bool word(std::string_view w) {
        if (text_.substr(pos_, w.size()) != w) {
            fail("an unknown word where a JSON value belongs");
            return false;
        }
        pos_ += w.size();
        return true;
    }

    std::uint32_t hex4() {
        std::uint32_t code = 0;
        const std::string_view digits = text_.substr(pos_, 4);
        const auto [stop, fault] =
            std::from_chars(digits.data(), digits.data() + digits.size(), code, 16);
        if (digits.size() != 4 || fault != std::errc() || stop != digits.data() + 4) {
            fail("a \\u escape without four hex digits");
            return 0;
        }
        pos_ += 4;
        return code;
    }

    void string(std::string& out) {
        ++pos_;  // opening quote
        while (ok()) {
            if (pos_ >= text_.size()) {
                fail("a string that never ends");
                return;
            }
            const char c = text_[pos_];
            if (c == '"') {
                ++pos_;
                return;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                fail("a control character inside a string");
                return;
            }
            if (c != '\\') {
                out += c;
                ++pos_;
                continue;
            }
            ++pos_;
            const char e = peek();
            ++pos_;
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    std::uint32_t code = hex4();
                    if (ok() && code >= 0xD800 && code < 0xDC00 && text_.substr(pos_, 2) == "\\u") {
                        pos_ += 2;
                        const std::uint32_t low = hex4();
                        if (low >= 0xDC00 && low < 0xE000) {
                            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                        } else {
                            fail("a \\u escape with half a character");
                        }
                    } else if (code >= 0xD800 && code < 0xE000) {
                        fail("a \\u escape with half a character");
                    }
                    if (ok()) {
                        common::append_utf8(out, code);
                    }
                    break;
                }
                default:
                    --pos_;
                    fail("an unknown escape in a string");
            }
        }
    }

    void number(JsonValue& value) {
        const std::size_t begin = pos_;
        if (peek() == '-') {
            ++pos_;
        }
        if (peek() < '0' || peek() > '9') {
            fail("a number without digits");
            return;
        }
        while ((peek() >= '0' && peek() <= '9') || peek() == '.' || peek() == 'e' ||
               peek() == 'E' || peek() == '+' || peek() == '-') {
            ++pos_;
        }
        const std::string_view digits = text_.substr(begin, pos_ - begin);
        const auto [stop, fault] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value.number);
        if (fault != std::errc() || stop != digits.data() + digits.size()) {
            pos_ = begin;
            fail("a number that cannot be read");
        }
    }

    void value(JsonValue& value, int depth) {
        if (depth > kDepthLimit) {
            fail("values nested deeper than 200");
            return;
        }
        value.begin = pos_;
        const char c = peek();
        if (c == '{') {
            value.type = JsonValue::Type::Object;
            ++pos_;
            skip_space();
            if (peek() == '}') {
                ++pos_;
            } else {
                while (ok()) {
                    skip_space();
                    if (peek() != '"') {
                        fail("an object member without a quoted name");
                        break;
                    }
                    std::string name;
                    string(name);
                    skip_space();
                    if (ok() && peek() != ':') {
                        fail("an object member without \":\"");
                    }
                    ++pos_;
                    skip_space();
                    value.members.push_back(JsonMember{std::move(name), {}});
                    this->value(value.members.back().value, depth + 1);
                    skip_space();
                    if (!ok()) {
                        break;
                    }
                    if (peek() == ',') {
                        ++pos_;
                    } else if (peek() == '}') {
                        ++pos_;
                        break;
                    } else {
                        fail("an object that goes on without \",\" or \"}\"");
                    }
                }
            }
        } else if (c == '[') {
            value.type = JsonValue::Type::Array;
            ++pos_;
            skip_space();
            if (peek() == ']') {
                ++pos_;
            } else {
                while (ok()) {
                    skip_space();
                    value.items.emplace_back();
                    this->value(value.items.back(), depth + 1);
                    skip_space();
                    if (!ok()) {
                        break;
                    }
                    if (peek() == ',') {
                        ++pos_;
                    } else if (peek() == ']') {
                        ++pos_;
                        break;
                    } else {
                        fail("an array that goes on without \",\" or \"]\"");
                    }
                }
            }
        } else if (c == '"') {
            value.type = JsonValue::Type::String;
            string(value.text);
        } else if (c == 't' || c == 'f') {
            value.type = JsonValue::Type::Boolean;
            value.boolean = c == 't';
            word(value.boolean ? "true" : "false");
        } else if (c == 'n') {
            value.type = JsonValue::Type::Null;
            word("null");
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            value.type = JsonValue::Type::Number;
            number(value);
        } else {
            fail(pos_ >= text_.size() ? "the text ends where a JSON value belongs"
                                      : "no JSON value where one belongs");
        }
        value.end = pos_;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
    std::size_t error_offset_ = 0;
};

}  // namespace

const JsonValue* JsonValue::member(std::string_view name) const {
    if (type != Type::Object) {
        return nullptr;
    }
    for (const auto& [member_name, member_value] : members) {
        if (member_name == name) {
            return &member_value;
        }
    }
    return nullptr;
}

bool JsonValue::is_integer() const {
    return type == Type::Number && std::isfinite(number) && std::floor(number) == number;
}

JsonDocument read_json(std::string_view text) { return Parser(text).run(); }

std::string json_quoted(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

}  // namespace mazeplot
