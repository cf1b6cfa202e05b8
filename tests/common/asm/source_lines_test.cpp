#include "common/asm/source_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace common::testing {
namespace {

// The lines of a text written out with their line ends in brackets, "a[\r\n]b[]".
std::string shown(std::string_view text) {
    std::string out;
    for (const SourceLine& line : split_lines(text)) {
        out += line_text(text, line);
        out += '[';
        for (char c : text.substr(line.begin + line.length, line.end_length)) {
            out += c == '\r' ? "\\r" : "\\n";
        }
        out += ']';
    }
    return out;
}

TEST(SplitLines, KeepsEveryLineEnd) {
    const struct {
        const char* text;
        const char* lines;
    } rows[] = {
        {"", ""},
        {"a", "a[]"},
        {"a\n", "a[\\n]"},
        {"a\r\nb", "a[\\r\\n]b[]"},
        {"a\rb\r", "a[\\r]b[\\r]"},
        {"a\n\r\nb\r\r\n", "a[\\n][\\r\\n]b[\\r][\\r\\n]"},
        {"\n\n", "[\\n][\\n]"},
        {"a\n\rb", "a[\\n][\\r]b[]"},  // LF then CR is two line ends, not one
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(shown(row.text), row.lines);
    }
}

TEST(SplitLines, LinesCoverTheWholeText) {
    const std::string text = "x\r\n\ry\nz";
    std::size_t at = 0;
    for (const SourceLine& line : split_lines(text)) {
        EXPECT_EQ(line.begin, at);
        at = line.next();
    }
    EXPECT_EQ(at, text.size());
}

TEST(LineEndStyle, TheMostFrequentOrTheFirstMet) {
    EXPECT_EQ(line_end_style(""), "\n");
    EXPECT_EQ(line_end_style("no end"), "\n");
    EXPECT_EQ(line_end_style("a\r\nb\r\nc\n"), "\r\n");
    EXPECT_EQ(line_end_style("a\rb\r"), "\r");
    EXPECT_EQ(line_end_style("a\nb\r\n"), "\n");
    EXPECT_EQ(line_end_style("a\r\nb\n"), "\r\n");
}

struct ReplaceCase {
    const char* name;
    const char* text;
    std::size_t first;
    std::size_t count;
    const char* lines;
    const char* expected;
};

const ReplaceCase kReplaceCases[] = {
    {"middle line, LF", "a\nb\nc\n", 1, 1, "X\r\nY\r\n", "a\nX\nY\nc\n"},
    {"middle line, CR LF", "a\r\nb\r\nc\r\n", 1, 1, "X\nY\n", "a\r\nX\r\nY\r\nc\r\n"},
    {"CR only", "a\rb\rc\r", 0, 2, "X", "X\rc\r"},
    {"mixed ends keep theirs", "a\r\nb\nc\r\nd\r\n", 1, 1, "X\n", "a\r\nX\r\nc\r\nd\r\n"},
    {"last line without end", "a\nb", 1, 1, "X\nY\n", "a\nX\nY"},
    {"insert in the middle", "a\nb\n", 1, 0, "X\n", "a\nX\nb\n"},
    {"append after an ended line", "a\r\n", 1, 0, "X", "a\r\nX\r\n"},
    {"append after an open line", "a", 1, 0, "X", "a\nX\n"},
    {"remove lines", "a\nb\nc\n", 0, 2, "", "c\n"},
    {"whole text", "a\nb\n", 0, 2, "X\n", "X\n"},
    {"empty text", "", 0, 0, "X\r\n", "X\n"},
    {"blank lines stay", "a\n\n\nb\n", 3, 1, "X", "a\n\n\nX\n"},
    {"a tie of ends takes the first met", "a\nb\rc\r\nd\n\r", 2, 1, "X\r\n", "a\nb\rX\nd\n\r"},
    {"replace up to an open end", "a\r\nb\r\nc", 1, 2, "X\nY", "a\r\nX\r\nY"},
};

TEST(ReplaceLines, OnlyTheRangeChangesInTheTextsOwnEnds) {
    for (const ReplaceCase& row : kReplaceCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(replace_lines(row.text, row.first, row.count, row.lines), row.expected);
    }
}

}  // namespace
}  // namespace common::testing
