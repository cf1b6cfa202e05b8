// A source text as lines with their own line ends, and lines replaced in place with every
// other byte kept.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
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

// The lines of `text`, each ended by CR LF, LF or CR (CR LF counts as one line end). A text
// that ends with a line end has no empty line after it; an empty text has no line.
std::vector<SourceLine> split_lines(std::string_view text);

// The text of `line` without its line end.
std::string_view line_text(std::string_view text, const SourceLine& line);

// The line end that most lines of `text` end with ("\r\n", "\n" or "\r"; the first one met
// when two are as frequent), or "\n" when no line has one.
std::string_view line_end_style(std::string_view text);

// `text` with its lines [first, first + count) replaced by the lines of `lines`, each ended in
// the text's own line-end style whatever `lines` ends them with; every other byte is kept. The
// lines replaced at the end of a text that has no final line end leave the last new line
// without one too; lines added after such a last line first give it a line end.
// `first + count` must not exceed the number of lines.
std::string replace_lines(std::string_view text, std::size_t first, std::size_t count,
                          std::string_view lines);

}  // namespace common
