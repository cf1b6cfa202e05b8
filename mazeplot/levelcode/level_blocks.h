// The level blocks of an assembler source, read as the assembler reads them and compared with
// what the load window's lenient reading would make of each.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/asm/assembly_conditions.h"
#include "level_grid.h"

namespace mazeplot {

// A level block is a line that starts with a label, then 58 "DB" lines of five byte values each
// (the apple layer's 29 rows, then the mine layer's 29; empty and comment lines may stand
// between them), then the closing comment line where it follows directly.

constexpr int kLevelRows = 2 * kRows;                            // 58 DB lines
constexpr int kValuesPerRow = kColumns / 8;                      // 5 bytes a row
constexpr std::size_t kLevelBytes = kLevelRows * kValuesPerRow;  // 290
constexpr std::size_t kSegmentBytes = 65536;                     // what one segment holds

// The kind of every cell, indexed by cell number 1..1160; element 0 is no cell.
using Field = std::array<Kind, kElementCount>;

enum class Severity { Error, Warning };

// A finding about a block, at a 1-based line and a 1-based column (in bytes of the line).
struct Diagnostic {
    Severity severity = Severity::Error;
    std::size_t line = 1;
    std::size_t column = 1;
    std::string message;
};

// Where nasm defines a block's label: the name it gives it (a local label joined to the label
// before it) and the branches of conditions, unknown from the text, that the block stands in.
struct LabelScope {
    std::string symbol;
    common::BranchPath branches;
};

struct LevelBlock {
    std::string label;             // the label as written, without its ":"
    std::size_t first_line = 0;    // 0-based index of the label's line
    std::size_t line_count = 0;    // lines covered, the closing comment line included
    std::size_t label_column = 1;  // 1-based column where the label starts
    std::string written_label;     // the label as its line writes it, its ":" included
    LabelScope scope;
    // The cells: as the assembler's bytes give them when the block has no error, else as the
    // load window would read the block's text.
    Field cells{};
    std::vector<Diagnostic> diagnostics;

    // The 1-based line of the label.
    std::size_t label_line() const { return first_line + 1; }
    // Whether a diagnostic is an error.
    bool has_errors() const;
};

// Whether a read of level blocks looks for warnings too: the places where the load window
// would read a block otherwise than the assembler, found by a second reading of every block
// without an error. Errors are always found.
enum class Warnings { Found, Skipped };

// How many findings a read of one text keeps: the first ones, in the order of the text. The
// others are only counted, and a block with an error past them is no level.
constexpr std::size_t kFindingsKept = 100;

struct FindingCount {
    std::size_t errors = 0;
    std::size_t warnings = 0;
};

struct SourceRead {
    std::vector<LevelBlock> blocks;
    FindingCount left_out;  // the findings counted and not kept
};

// Every level block of `text` (UTF-8, any mix of CR LF, LF and CR line ends) that nasm may
// assemble, in order: a block in a branch of a conditional that nasm surely skips ("%if 0") is
// none. A label followed by DB lines of another shape is passed over; a block whose first DB
// line holds five values and that then breaks the shape is kept with an error where it breaks.
// The first kFindingsKept findings are kept.
SourceRead read_level_source(std::string_view text, Warnings warnings = Warnings::Found);

// The blocks of read_level_source.
std::vector<LevelBlock> read_level_blocks(std::string_view text,
                                          Warnings warnings = Warnings::Found);

// Whether `text` holds a level block that read_level_blocks finds; the read ends at the first.
bool holds_level_block(std::string_view text);

// The findings about the blocks of one source as a whole: a name nasm would define a second
// time (two blocks in different branches of one conditional never are), and the first level
// past the 65,536 bytes of one segment.
struct LabelPlace {
    std::string label;
    std::size_t line = 1;    // 1-based
    std::size_t column = 1;  // 1-based
    LabelScope scope;        // an empty symbol: the label itself, in no branch
};
std::vector<Diagnostic> source_findings(const std::vector<LabelPlace>& labels);

// The field the load window gives for `text` (UTF-8), and the label it gives.
struct LenientReading {
    std::string label;
    Field cells{};
};
LenientReading read_leniently(std::string_view text);

// Gives `grid` the cells of `field` (the head stays the head).
void place_field(LevelGrid& grid, const Field& field);

// The field of `grid`.
Field field_of(const LevelGrid& grid);

// `text` (UTF-8) as UTF-16 code units, as the load window's text box holds it: a byte that
// begins no valid sequence becomes U+FFFD. `offsets`, when given, gets the byte offset of
// every unit.
std::u16string utf16_of(std::string_view text, std::vector<std::size_t>* offsets = nullptr);

}  // namespace mazeplot
