// Assembler source as nasm reads it: one character-class table, the label rule, the numbers
// nasm reads as a byte, and one line's statement split into its label, directive and values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// The classes a character (a byte of UTF-8 text) belongs to; bytes from 128 on belong to none.
enum CharClass : std::uint8_t {
    kBlank = 1 << 0,         // a blank or a TAB: what ends the level loader's label
    kLabelStart = 1 << 1,    // may open a label: a letter, "_", "." or "?"
    kLabelChar = 1 << 2,     // may follow in a label: a letter, a digit or "_ $ # @ ~ . ?"
    kDecimalDigit = 1 << 3,  // "0" to "9"
    kLoaderLetter = 1 << 4,  // codes 65 ("A") to 122 ("z"): what the level loader takes as a letter
    kSpace = 1 << 5,         // a blank, TAB, VT or FF: what separates the words of a line for nasm
};

// Whether `c` belongs to every class in `classes`.
bool in_class(char c, std::uint8_t classes);
// The same for a UTF-16 code unit; units from 128 on belong to no class.
bool in_class(char16_t c, std::uint8_t classes);

// Why a name is no assembler label.
enum class LabelFault {
    None,      // it is a label
    Shape,     // it does not start with a label-start character and go on with label characters
    Reserved,  // it is shaped as a label but is a word nasm reserves
};

// What keeps `name` from being an assembler label. A closing ":" is no part of the name.
LabelFault label_fault(std::string_view name);

// Whether `name` is an assembler label: a label-start character, then label characters, and no
// word nasm reserves. A closing ":" is no part of the name.
bool is_label(std::string_view name);

// Whether nasm reserves `word` (an instruction, a register, a size, a directive, ...), in any
// case of its letters.
bool is_reserved_word(std::string_view word);

// The message for `written`, a label as a line or an option writes it (its ":" included),
// that is no assembler label: "\"eax\" is no assembler label: ..." with the reason.
std::string no_label_message(std::string_view written);

// What reading one value as a byte gave.
enum class ByteStatus {
    Byte,       // an integer constant from 0 to 255
    TooLarge,   // an integer constant above 255
    NotNumber,  // no integer constant: a symbol, an expression, a string, a float, a bad digit
};

struct ByteValue {
    ByteStatus status = ByteStatus::NotNumber;
    std::uint8_t byte = 0;     // the value when status is Byte
    std::uint64_t number = 0;  // the constant's value (kept within 64 bits) unless NotNumber
};

// Reads `text` as one of nasm's integer constants: decimal ("200", "0200", "200d", "0d200",
// "200t", "0t200"), hexadecimal ("0c8h", "0c8x", "0xc8", "0hc8", "$0c8"), octal ("310q",
// "310o", "0o310", "0q310") and binary ("11001000b", "1100_1000y", "0b1100_1000",
// "0y1100_1000"); letters of either case, "_" anywhere after the first character. Where a
// prefix and a suffix both name a base, the larger base counts, as nasm decides ("0bh" is 11).
ByteValue read_byte(std::string_view text);

// A part of a line with its place: `column` is the 0-based offset of its first character.
struct LinePart {
    std::string_view text;
    std::size_t column = 0;
};

// One line of source (without its line end) split as the assembler sees it.
struct Statement {
    bool empty = true;   // nothing but blanks and maybe a comment
    LinePart comment;    // from the ";" that opens the comment to the end, when there is one
    LinePart head;       // the words before the directive, trimmed: a label, maybe with ":"
    LinePart directive;  // the "db" word (any case), empty when the line has none
    std::vector<LinePart> values;  // the comma-separated values after "db", each trimmed; a
                                   // closing comma adds none, as nasm reads it
    LinePart code;                 // everything before the comment, trimmed
};

// Splits `line`. The comment starts at the first ";" outside a quoted string. The directive is
// the first word "db" (any case) that starts the code or follows a blank or a ":".
Statement read_statement(std::string_view line);

// Whether the head of a statement is a label as nasm takes it: a name, then an optional ":".
bool is_label_head(std::string_view head);
// The name of a label head without its ":".
std::string_view label_name(std::string_view head);

// The label that a statement defines and that the local labels after it belong to, or an
// empty view: "NAME:" first on the line, or a NAME that is no reserved word standing alone or
// before one. An "equ" defines no such label, nor does a name that starts with "." (a local
// label itself) or "..", nor a line that starts with a directive ("%...", "[...]").
std::string_view local_label_base(const Statement& statement);

// The name nasm gives `label` (without its ":") after the base label `base`: `base` and
// `label` joined for a local label (one that starts with a single "."), else `label`.
std::string full_label_name(std::string_view label, std::string_view base);

namespace for_tests {
// Every word is_reserved_word knows, in lower case and in byte order.
std::span<const std::string_view> reserved_words();
}  // namespace for_tests

}  // namespace common
