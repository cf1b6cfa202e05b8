/*
 * Checks a JSON text once from end to end, then hands out values that are only positions in that
 * text and are decoded when asked. read_json runs Parser over the whole text, and only a text
 * without a fault gets a root value. The scans behind the values index the text mostly without
 * bounds checks, so they depend on that check having passed. While checking, the parser lists
 * where large values end in a CheckedText that the values share. It holds a view of the text, so
 * the caller's bytes must outlive every value taken from them.
 */
#include "json_tree.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

#include "common/text/utf8.h"

namespace mazeplot {

namespace {

// value and checked_value call each other once per nesting level, so this bounds the stack that a
// text can use. The root is at depth 0: a value inside 200 containers passes, one inside 201 is
// refused.
constexpr int kDepthLimit = 200;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Used in two ways: run checks a whole text, while move_to and string decode one string of a text
// already checked. Faults are not thrown: the first one is kept in error_, and code that runs on
// after it relies on ok() to stop the loops.
class Parser {
  public:
    explicit Parser(std::string_view text, CheckedText* checked = nullptr)
        : text_(text), checked_(checked) {}

    JsonDocument run() {
        JsonDocument document;
        // The byte order mark is stepped over, not cut off, so every offset still counts from the
        // start of the caller's text.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") {
            pos_ = 3;
        }
        skip_space();
        const std::size_t root = pos_;
        value(0);
        skip_space();
        // Without this, "1 2" would pass as the number 1; it fails at offset 2.
        if (ok() && pos_ < text_.size()) {
            fail("text after the end of the JSON value");
        }
        document.error = error_;
        document.error_offset = error_offset_;
        // A container is noted after the values inside it, so the ends arrive out of order: in an
        // array with one large item, the item's begin 1 comes before the array's 0. end_of
        // searches by halves and needs them sorted.
        if (ok() && checked_ != nullptr) {
            checked_->sort();
        }
        root_ = root;
        return document;
    }

    void move_to(std::size_t at) { pos_ = at; }
    std::size_t at() const { return pos_; }
    // Where the root value begins, once run() checked the text.
    std::size_t root() const { return root_; }

  private:
    bool ok() const { return error_.empty(); }
    // Past the end this gives a NUL, which matches no token, so callers can compare without
    // testing the bound first.
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    // Only the first fault counts. Callers may go on after a failure and fail again, and those
    // later messages must not hide the cause. The offset is held to the text's size because pos_
    // can run past it.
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

    // Compares only as many characters as the word has. In "truex" the "x" is left over and
    // refused by next_in or by the end check in run.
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
        // from_chars stops quietly at the first character that is no hex digit, so "12G4" is
        // caught only by comparing where it stopped. The size test catches a text that ends within
        // the escape.
        if (digits.size() != 4 || fault != std::errc() || stop != digits.data() + 4) {
            fail("a \\u escape without four hex digits");
            return 0;
        }
        pos_ += 4;
        return code;
    }

  public:
    // Reads the string at pos_ into `out` and moves past it.
    void string(std::string& out) {
        out.clear();
        ++pos_;  // opening quote
        // A break inside the switch leaves only the switch, so this condition is what ends the
        // loop after a bad escape.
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
            // The cast matters where char is signed: bytes of 0x80 and up would be negative there
            // and be taken for control characters.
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
                    // Steps back so that the fault's offset points at the unknown letter, or at
                    // the end of the text after a lone backslash.
                    --pos_;
                    fail("an unknown escape in a string");
            }
        }
    }

  private:
    void number() {
        const std::size_t begin = pos_;
        if (peek() == '-') {
            ++pos_;
        }
        if (peek() < '0' || peek() > '9') {
            fail("a number without digits");
            return;
        }
        // Takes every character that could belong to a number and leaves the judgement to
        // from_chars. "1-2" is gathered whole, but from_chars stops after the "1", so it is
        // refused.
        while ((peek() >= '0' && peek() <= '9') || peek() == '.' || peek() == 'e' ||
               peek() == 'E' || peek() == '+' || peek() == '-') {
            ++pos_;
        }
        const std::string_view digits = text_.substr(begin, pos_ - begin);
        double value = 0;
        const auto [stop, fault] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (fault != std::errc() || stop != digits.data() + digits.size()) {
            // The fault is reported where the number starts, not where the run ended.
            pos_ = begin;
            fail("a number that cannot be read");
        }
    }

    // After a member or an item: whether another follows its ",", or the container ends with
    // `close` (or a fault).
    bool next_in(char close, const char* fault) {
        skip_space();
        // After a fault this ends the loop of every enclosing container, one level after another.
        if (!ok()) {
            return false;
        }
        // A comma promises another entry: in "[1,]" the loop goes round again and the item fails
        // at "]".
        if (peek() == ',') {
            ++pos_;
            return true;
        }
        if (peek() == close) {
            ++pos_;
            return false;
        }
        fail(fault);
        return false;
    }

    // Checks the value at pos_ and moves past it, keeping only where it ends when it is large.
    void value(int depth) {
        const std::size_t begin = pos_;
        checked_value(depth);
        // After a fault pos_ is not the end of a value, so nothing is noted.
        if (ok() && checked_ != nullptr) {
            checked_->note(begin, pos_);
        }
    }

    void checked_value(int depth) {
        if (depth > kDepthLimit) {
            fail("values nested deeper than 200");
            return;
        }
        const char c = peek();
        if (c == '{') {
            ++pos_;
            skip_space();
            // The empty object is settled here because the loop below demands at least one member.
            if (peek() == '}') {
                ++pos_;
                return;
            }
            do {
                skip_space();
                if (peek() != '"') {
                    fail("an object member without a quoted name");
                    break;
                }
                // One buffer serves every depth, since nothing reads a name once it has been
                // checked.
                string(scratch_);
                skip_space();
                if (ok() && peek() != ':') {
                    fail("an object member without \":\"");
                }
                ++pos_;
                skip_space();
                value(depth + 1);
            } while (next_in('}', "an object that goes on without \",\" or \"}\""));
        } else if (c == '[') {
            ++pos_;
            skip_space();
            if (peek() == ']') {
                ++pos_;
                return;
            }
            do {
                skip_space();
                value(depth + 1);
            } while (next_in(']', "an array that goes on without \",\" or \"]\""));
        } else if (c == '"') {
            string(scratch_);
        } else if (c == 't' || c == 'f') {
            word(c == 't' ? "true" : "false");
        } else if (c == 'n') {
            word("null");
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            number();
        } else {
            fail(pos_ >= text_.size() ? "the text ends where a JSON value belongs"
                                      : "no JSON value where one belongs");
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    CheckedText* checked_;
    std::size_t root_ = 0;
    std::string scratch_;  // the strings that a check reads and drops
    std::string error_;
    std::size_t error_offset_ = 0;
};

// The offset just past the value that starts at `at` of a checked text: a scan that only
// matches brackets and skips strings, since the text is known to be well-formed.
std::size_t scanned_end(std::string_view text, std::size_t at) {
    // For `[1,"]"]` the depth becomes 1, the "]" inside the string is skipped with it, and the
    // last bracket brings the depth back to 0, giving offset 7.
    int depth = 0;
    std::size_t pos = at;
    do {
        const char c = text[pos];
        if (c == '"') {
            for (++pos; text[pos] != '"'; ++pos) {
                // A backslash takes the next character with it, so an escaped quote does not end
                // the string.
                pos += text[pos] == '\\';
            }
            ++pos;
        } else if (c == '{' || c == '[') {
            ++depth;
            ++pos;
        } else if (c == '}' || c == ']') {
            --depth;
            ++pos;
        } else if (depth == 0) {
            // A number or word outside brackets can be the root and run to the end of the text, so
            // this loop does test the bound.
            while (pos < text.size() && !is_space(text[pos]) && text[pos] != ',' &&
                   text[pos] != '}' && text[pos] != ']') {
                ++pos;
            }
        } else {
            ++pos;
        }
    } while (depth > 0);
    return pos;
}

// The end of the value at `at`: listed when it is large, else found by a scan of under 1 KiB.
std::size_t value_end(const CheckedText& checked, std::size_t at) {
    if (const std::optional<std::size_t> end = checked.end_of(at)) {
        return *end;
    }
    return scanned_end(checked.text, at);
}

std::size_t skip_space_at(std::string_view text, std::size_t pos) {
    while (pos < text.size() && is_space(text[pos])) {
        ++pos;
    }
    return pos;
}

}  // namespace

// `at` must be the first character of a value in a checked text. `end` is worked out from
// `checked` before it is moved into document_; members are initialised in the order of their
// declaration, so document_ must stay declared after `end`.
JsonValue::JsonValue(std::shared_ptr<const CheckedText> checked, std::size_t at)
    : begin(at), end(value_end(*checked, at)), document_(std::move(checked)) {
    switch (document_->text[at]) {
        case '{':
            type = Type::Object;
            break;
        case '[':
            type = Type::Array;
            break;
        case '"':
            type = Type::String;
            break;
        case 't':
        case 'f':
            type = Type::Boolean;
            break;
        case 'n':
            type = Type::Null;
            break;
        // The check let no other first character through, so what remains is a digit or a minus
        // sign.
        default:
            type = Type::Number;
    }
}

bool JsonValue::boolean() const { return type == Type::Boolean && document_->text[begin] == 't'; }

// Gives 0 for a value of another type. The result of from_chars needs no test, as the check has
// already read the same digits.
double JsonValue::number() const {
    double value = 0;
    if (type == Type::Number) {
        std::from_chars(document_->text.data() + begin, document_->text.data() + end, value);
    }
    return value;
}

// Decodes the escapes afresh on each call; a value of another type gives an empty text.
std::string JsonValue::text() const {
    std::string out;
    if (type == Type::String) {
        Parser parser(document_->text);
        parser.move_to(begin);
        parser.string(out);
    }
    return out;
}

std::optional<JsonValue> JsonValue::member(std::string_view name) const {
    if (type != Type::Object) {
        return std::nullopt;
    }
    const std::string_view text = document_->text;
    Parser parser(text);
    std::string member_name;
    std::size_t pos = skip_space_at(text, begin + 1);
    while (text[pos] == '"') {
        parser.move_to(pos);
        parser.string(member_name);
        pos = skip_space_at(text, parser.at());
        pos = skip_space_at(text, pos + 1);  // past the ":"
        // Building the value also finds its end, which the step to the next member needs.
        JsonValue value(document_, pos);
        if (member_name == name) {
            return value;
        }
        pos = skip_space_at(text, value.end);
        if (text[pos] != ',') {
            break;
        }
        pos = skip_space_at(text, pos + 1);
    }
    return std::nullopt;
}

JsonItems JsonValue::items() const {
    // Any other type gets no document, which begin() turns into an empty range.
    return JsonItems(type == Type::Array ? document_ : nullptr, begin);
}

// Judged by value, not by spelling: 3.0 and 1e3 count, 2.5 does not. So does 1e300, hence a caller
// must check the range before converting to an integer type.
bool JsonValue::is_integer() const {
    const double value = number();
    return type == Type::Number && std::isfinite(value) && std::floor(value) == value;
}

JsonItems::iterator JsonItems::begin() const {
    iterator first;
    if (!document_) {
        return first;
    }
    const std::size_t pos = skip_space_at(document_->text, begin_ + 1);
    if (document_->text[pos] == ']') {
        return first;
    }
    first.document_ = document_;
    first.item_ = JsonValue(document_, pos);
    first.at_end_ = false;
    return first;
}

JsonItems::iterator& JsonItems::iterator::operator++() {
    const std::string_view text = document_->text;
    const std::size_t pos = skip_space_at(text, item_.end);
    // In a checked array only "," or "]" can follow an item. At the end item_ keeps the last
    // value, and at_end_ alone marks the end.
    if (text[pos] != ',') {
        at_end_ = true;
        return *this;
    }
    item_ = JsonValue(document_, skip_space_at(text, pos + 1));
    return *this;
}

JsonDocument read_json(std::string_view text) {
    auto checked = std::make_shared<CheckedText>();
    checked->text = text;
    Parser parser(text, checked.get());
    JsonDocument document = parser.run();
    // On a fault the root is left as it was made, since values must not be built over an unchecked
    // text.
    if (document.ok()) {
        document.root = JsonValue(std::move(checked), parser.root());
    }
    return document;
}

// Returns the text with its quotes. Bytes of 0x80 and up are copied as they stand, so UTF-8 stays
// UTF-8.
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
