// A source text as lines with their own line ends, and lines replaced in place with every
// other byte kept.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace common {

// One line of a text: where it starts, its length without the line end, and the line end's
// length (2 for CR LF, 1 for LF or CR, 0 for a last line that has none).
struct SourceLine {
    std::size_t begin = 0;
    std::size_t length = 0;
    std::size_t end_length = 0;

    // The offset just past the line end.
    std::size_t next() const { return begin + length + end_length; }
};

// The UTF-8 byte order mark that a text may start with.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of the byte order mark `text` starts with: 3, or 0 when it starts with none.
std::size_t byte_order_mark_length(std::string_view text);

// The lines of `text`, each ended by CR LF, LF or CR (CR LF counts as one line end). A text
// that ends with a line end has no empty line after it; an empty text has no line. A byte order
// mark at the start belongs to no line: the first line begins after it, so that a line replaced
// or put in keeps it where it stands.
std::vector<SourceLine> split_lines(std::string_view text);

// The text of `line` without its line end.
std::string_view line_text(std::string_view text, const SourceLine& line);

// What one pass over a text finds: its lines, the line end most of them end with, whether its
// last line has none, and where the lines asked for begin.
struct LineScan {
    std::size_t line_count = 0;
    // The line end most lines end with ("\r\n", "\n" or "\r"; the first one met when two are
    // as frequent), or "\n" when no line has one.
    std::string_view style = "\n";
    // The last line has no line end.
    bool open_end = false;
    // Each line asked for (0-based) with the offset where it begins, in the order of the lines;
    // a line at or past the end begins at the text's end.
    std::vector<std::pair<std::size_t, std::size_t>> begins;
    // The text's size, where a line past its end begins.
    std::size_t text_size = 0;

    // Where line `index` begins; the text's end for a line not asked for.
    std::size_t begin_of(std::size_t index) const;
};

// One pass over `text` that finds what a LineScan holds, with where each line of `asked`
// (0-based, any order) begins.
LineScan scan_lines(std::string_view text, std::vector<std::size_t> asked);

// One change to a text's lines: lines [first, first + count) become the lines of `lines`.
struct LineEdit {
    std::size_t first = 0;
    std::size_t count = 0;
    std::string_view lines;
};

// `text` with every edit made as replace_lines makes one, given as pieces to join in order
// (views of `text`, of the edits' lines and of the line end), so that a caller builds a large
// result once in a buffer of its own. `scan` is of `text`, asked for every edit's first and
// first + count; `edits` are in the order of their lines, none overlapping another, an
// insertion (count 0) before a replacement of the same first line, insertions at one line in
// the order they go in. The text's line-end style is the one it has before any edit.
std::vector<std::string_view> replaced_pieces(std::string_view text, const LineScan& scan,
                                              const std::vector<LineEdit>& edits);

// `text` with its lines [first, first + count) replaced by the lines of `lines`, each ended in
// the text's own line-end style whatever `lines` ends them with (in CR LF where that style
// would join a CR before it or an LF after it into one line end); every other byte is kept. The
// lines replaced at the end of a text that has no final line end leave the last new line
// without one too; lines added after such a last line first give it a line end.
// `first + count` must not exceed the number of lines.
std::string replace_lines(std::string_view text, std::size_t first, std::size_t count,
                          std::string_view lines);

}  // namespace common
