/*
 * Splits a line of assembler text into head, db directive, values and comment, and judges the
 * labels and byte values written in it. The character tests rest on one compile-time table read
 * through in_class, so changing a class there shifts what counts as a label, a number or a blank
 * together. read_statement does the cutting and gives each part its offset in the whole line;
 * local_label_base then works on the statement it returns. No state is kept between calls, so the
 * caller passes full_label_name the base that a local label belongs to.
 */
#include "common/asm/asm_syntax.h"

#include <algorithm>
#include <array>

namespace common {

namespace {

// Classes are bits that add up in one entry, hence the |= once a character may already carry
// another class.
constexpr std::array<std::uint8_t, 128> make_classes() {
    std::array<std::uint8_t, 128> table{};
    table[' '] = table['\t'] = kBlank | kSpace;
    table['\v'] = table['\f'] = kSpace;
    // The range is unbroken, so the six characters between 'Z' and 'a', "_" and the backquote
    // among them, get kLoaderLetter too.
    for (int c = 'A'; c <= 'z'; ++c) {
        table[c] |= kLoaderLetter;
    }
    for (int c = 'a'; c <= 'z'; ++c) {
        table[c] |= kLabelStart | kLabelChar;
        table[c - 'a' + 'A'] |= kLabelStart | kLabelChar;
    }
    for (int c = '0'; c <= '9'; ++c) {
        table[c] |= kDecimalDigit | kLabelChar;
    }
    for (char c : {'_', '.', '?'}) {
        table[static_cast<unsigned char>(c)] |= kLabelStart | kLabelChar;
    }
    for (char c : {'$', '#', '@', '~'}) {
        table[static_cast<unsigned char>(c)] |= kLabelChar;
    }
    return table;
}

// The one table of character classes.
constexpr std::array<std::uint8_t, 128> kClasses = make_classes();

// Tests kSpace rather than kBlank, so vertical tab and form feed separate words as well.
bool is_blank(char c) { return in_class(c, kSpace); }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The base a radix letter names, 0 for a letter that names none.
int radix_of(char c) {
    switch (lower(c)) {
        case 'b':
        case 'y':
            return 2;
        case 'q':
        case 'o':
            return 8;
        case 'd':
        case 't':
            return 10;
        case 'h':
        case 'x':
            return 16;
        default:
            return 0;
    }
}

// The value of a digit character in any base up to 36, or 99 for no digit.
int digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char l = lower(c);
    if (l >= 'a' && l <= 'z') return l - 'a' + 10;
    // 99 lies above every radix, so the caller's single test "digit >= radix" also rejects
    // characters that are no digits.
    return 99;
}

// Digits, letters and "_": the label starters without "." and "?".
bool is_number_char(char c) {
    return in_class(c, kDecimalDigit) || (in_class(c, kLabelStart) && c != '.' && c != '?');
}

// The column counts from the start of `line`, not from `begin`; a range of blanks only gives an
// empty text at column `end`.
LinePart trimmed(std::string_view line, std::size_t begin, std::size_t end) {
    while (begin < end && is_blank(line[begin])) ++begin;
    while (end > begin && is_blank(line[end - 1])) --end;
    return {line.substr(begin, end - begin), begin};
}

// The end of the quoted string that opens at `at` (the offset after its closing quote), or the
// end of the line when it is not closed. Backquoted strings take backslash escapes.
std::size_t string_end(std::string_view line, std::size_t at) {
    const char quote = line[at];
    for (std::size_t i = at + 1; i < line.size(); ++i) {
        // Skips the escaped character, so that \` does not close the string. A backslash at the
        // very end leaves the loop and counts as unclosed.
        if (quote == '`' && line[i] == '\\') {
            ++i;
        } else if (line[i] == quote) {
            return i + 1;
        }
    }
    return line.size();
}

bool is_quote(char c) { return c == '\'' || c == '"' || c == '`'; }

// Whether `text` is `word` (in lower case) in any case of its letters.
bool is_word(std::string_view text, std::string_view word) {
    // The sizes are compared first because this form of std::equal takes the length of `word` on
    // trust.
    return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(),
                                                    [](char a, char b) { return lower(a) == b; });
}

// Needs a blank, a ":" or the start before the word and a blank or the end after it, so "x:db 1"
// matches but "adb" and "db1" do not.
bool is_db_word(std::string_view code, std::size_t at) {
    if (at + 2 > code.size() || lower(code[at]) != 'd' || lower(code[at + 1]) != 'b') {
        return false;
    }
    const bool starts = at == 0 || is_blank(code[at - 1]) || code[at - 1] == ':';
    const bool ends = at + 2 == code.size() || is_blank(code[at + 2]);
    return starts && ends;
}

}  // namespace

// True only when the character has all the classes asked for, not just one of them. The cast keeps
// bytes above 127 from becoming negative indexes; they belong to no class.
bool in_class(char c, std::uint8_t classes) {
    const auto code = static_cast<unsigned char>(c);
    return code < kClasses.size() && (kClasses[code] & classes) == classes;
}

bool in_class(char16_t c, std::uint8_t classes) {
    return c < kClasses.size() && (kClasses[c] & classes) == classes;
}

// Shape is judged before the reserved words, so Reserved implies a well-formed name.
LabelFault label_fault(std::string_view name) {
    if (name.empty() || !in_class(name.front(), kLabelStart)) {
        return LabelFault::Shape;
    }
    for (char c : name.substr(1)) {
        if (!in_class(c, kLabelChar)) return LabelFault::Shape;
    }
    return is_reserved_word(name) ? LabelFault::Reserved : LabelFault::None;
}

bool is_label(std::string_view name) { return label_fault(name) == LabelFault::None; }

std::string no_label_message(std::string_view written) {
    std::string message;
    message += '"';
    message += written;
    message += "\" is no assembler label: ";
    // The name is judged without its closing ":", though the message quotes it as written. Any
    // name that is not reserved gets the text about shape, so call this only for a name that
    // failed.
    if (label_fault(label_name(written)) == LabelFault::Reserved) {
        message += "nasm reserves the word for an instruction, a register, a size or a directive";
    } else {
        message +=
            "a label starts with a letter, \"_\", \".\" or \"?\" and goes on with letters, digits "
            "and \"_ $ # @ ~ . ?\"";
    }
    return message;
}

ByteValue read_byte(std::string_view text) {
    ByteValue result;
    if (text.empty()) return result;
    const bool dollar = text.front() == '$';
    // A number must open with a digit, or with "$" and then a digit; "$ff" is therefore left as no
    // number.
    if (dollar ? text.size() < 2 || !in_class(text[1], kDecimalDigit)
               : !in_class(text.front(), kDecimalDigit)) {
        return result;
    }
    bool hex_letter = dollar;
    bool has_e = false;
    for (std::size_t i = dollar ? 1 : 0; i < text.size(); ++i) {
        const char c = lower(text[i]);
        if (!is_number_char(text[i])) return result;  // ".", "+" and the like: a float or more
        if (c == 'h' || c == 'x') hex_letter = true;
        if (c == 'p') return result;  // a hexadecimal float
        has_e = has_e || c == 'e';
    }
    // With an "h" or "x" somewhere the "e" is a digit instead: "0x1e" goes on and gives 30.
    if (has_e && !hex_letter) return result;  // "1e3" is a float

    std::string_view digits = text;
    int radix = 10;
    const int prefix = dollar ? 16 : text.size() > 2 && text.front() == '0' ? radix_of(text[1]) : 0;
    const int suffix = text.size() > 1 ? radix_of(text.back()) : 0;
    // Letters such as "b" and "d" are both radix marks and hexadecimal digits, so the larger base
    // wins: "0x1d" has prefix 16 against suffix 10 and reads as 29, "0b1h" has 2 against 16 and
    // reads as 177. Equal marks at both ends strip nothing, and the mark then fails as a decimal
    // digit.
    if (prefix > suffix) {
        radix = prefix;
        digits.remove_prefix(dollar ? 1 : 2);
    } else if (suffix > prefix) {
        radix = suffix;
        digits.remove_suffix(1);
    }
    std::uint64_t value = 0;
    bool over_byte = false;
    for (char c : digits) {
        if (c == '_') continue;
        const int digit = digit_value(c);
        if (digit >= radix) return result;
        value = value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(digit);
        // Stays set once passed, since a long number can wrap: 0x1 followed by sixteen zeros ends
        // with value 0 and is still TooLarge. `number` then holds the wrapped value.
        over_byte = over_byte || value > 255;
    }
    result.number = value;
    result.status = over_byte ? ByteStatus::TooLarge : ByteStatus::Byte;
    result.byte = static_cast<std::uint8_t>(value);
    return result;
}

Statement read_statement(std::string_view line) {
    Statement statement;
    std::size_t code_end = line.size();
    for (std::size_t i = 0; i < line.size();) {
        // Quoted strings are skipped whole, so the ";" in db ';' starts no comment.
        if (is_quote(line[i])) {
            i = string_end(line, i);
        } else if (line[i] == ';') {
            code_end = i;
            statement.comment = {line.substr(i), i};
            break;
        } else {
            ++i;
        }
    }
    statement.code = trimmed(line, 0, code_end);
    statement.empty = statement.code.text.empty();
    if (statement.empty) return statement;

    // Cut only at the end, so offsets in `code` are also offsets in `line`.
    const std::string_view code = line.substr(0, code_end);
    std::size_t db = std::string_view::npos;
    for (std::size_t i = statement.code.column; i < code.size();) {
        if (is_quote(code[i])) {
            i = string_end(code, i);
            continue;
        }
        if (is_db_word(code, i)) {
            db = i;
            break;
        }
        ++i;
    }
    if (db == std::string_view::npos) {
        // Without a db the whole code is the head, and directive and values keep their defaults.
        statement.head = statement.code;
        return statement;
    }
    statement.head = trimmed(line, statement.code.column, db);
    statement.directive = {code.substr(db, 2), db};

    std::size_t start = db + 2;
    // Runs one step past the last character, because the end of the code closes the last value as
    // a comma does. "x: db 1, 2" gives "1" at column 6 and "2" at column 9.
    for (std::size_t i = start; i <= code.size();) {
        if (i < code.size() && is_quote(code[i])) {
            i = string_end(code, i);
            continue;
        }
        if (i == code.size() || code[i] == ',') {
            const LinePart value = trimmed(line, start, i);
            // One trailing comma adds no value, so "db 1," has one; an empty place between commas
            // is kept, so "db 1,,2" has three.
            const bool closing_comma = i == code.size() && !statement.values.empty();
            if (!(value.text.empty() && closing_comma)) {
                statement.values.push_back(value);
            }
            start = i + 1;
        }
        ++i;
    }
    if (statement.values.size() == 1 && statement.values.front().text.empty()) {
        statement.values.clear();  // "db" with no value at all
    }
    return statement;
}

// Empty when the line sets no new base for local labels. A name starting with "." is itself local
// or special and so never becomes one.
std::string_view local_label_base(const Statement& statement) {
    const std::string_view code = statement.code.text;
    std::size_t end = 0;
    while (end < code.size() && !is_blank(code[end]) && code[end] != ':') ++end;
    const std::string_view name = code.substr(0, end);
    const bool colon = end < code.size() && code[end] == ':';
    // Only Shape is refused here: a reserved word followed by ":" still passes and is returned
    // below.
    if (name.empty() || name.front() == '.' || label_fault(name) == LabelFault::Shape) return {};
    std::size_t next = end + (colon ? 1 : 0);
    while (next < code.size() && is_blank(code[next])) ++next;
    std::size_t next_end = next;
    while (next_end < code.size() && !is_blank(code[next_end])) ++next_end;
    const std::string_view following = code.substr(next, next_end - next);
    if (is_word(following, "equ")) return {};  // a constant, which local labels do not follow
    if (colon) return name;
    // Without its ":" a name is a label only where nasm cannot read it as an instruction or a
    // macro: alone, or before one of nasm's own words.
    if (is_reserved_word(name)) return {};
    return following.empty() || is_reserved_word(following) ? name : std::string_view{};
}

std::string full_label_name(std::string_view label, std::string_view base) {
    // ".loop" after "main" becomes "main.loop", while "..start" and a lone "." stay as written.
    const bool local = label.size() > 1 && label[0] == '.' && label[1] != '.';
    std::string name;
    if (local) name += base;
    name += label;
    return name;
}

bool is_label_head(std::string_view head) { return is_label(label_name(head)); }

std::string_view label_name(std::string_view head) {
    // Takes off one ":" at most, so "a::" leaves "a:", which is_label_head then refuses.
    if (!head.empty() && head.back() == ':') head.remove_suffix(1);
    return head;
}

}  // namespace common
