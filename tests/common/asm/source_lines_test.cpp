#include "common/asm/source_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace common {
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
        {"\xEF\xBB\xBF"
         "a\nb",
         "a[\\n]b[]"},  // a byte order mark belongs to no line
        {"\xEF\xBB\xBF", ""},
        {"a\xEF\xBB\xBF", "a\xEF\xBB\xBF[]"},  // only at the start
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

TEST(ScanLines, StyleIsTheMostFrequentLineEndOrTheFirstMet) {
    const struct {
        const char* text;
        const char* style;
    } rows[] = {
        {"", "\n"},       {"no end", "\n"},   {"a\r\nb\r\nc\n", "\r\n"},
        {"a\rb\r", "\r"}, {"a\nb\r\n", "\n"}, {"a\r\nb\n", "\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(std::string(row.text)));
        EXPECT_EQ(scan_lines(row.text, {}).style, row.style);
    }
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
    {"byte order mark kept",
     "\xEF\xBB\xBF"
     "a\nb\n",
     0, 1, "X\n",
     "\xEF\xBB\xBF"
     "X\nb\n"},
    {"insert after the mark",
     "\xEF\xBB\xBF"
     "a\n",
     0, 0, "X\n",
     "\xEF\xBB\xBF"
     "X\na\n"},
    {"only a mark", "\xEF\xBB\xBF", 0, 0, "X\n",
     "\xEF\xBB\xBF"
     "X\n"},
};

TEST(ReplaceLines, OnlyTheRangeChangesInTheTextsOwnEnds) {
    for (const ReplaceCase& row : kReplaceCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(replace_lines(row.text, row.first, row.count, row.lines), row.expected);
    }
}

// `text` with every edit made in one go, from the pieces joined.
std::string with_edits(std::string_view text, const std::vector<LineEdit>& edits) {
    std::vector<std::size_t> asked;
    for (const LineEdit& edit : edits) {
        asked.push_back(edit.first);
        asked.push_back(edit.first + edit.count);
    }
    std::string out;
    for (const std::string_view piece : replaced_pieces(text, scan_lines(text, asked), edits)) {
        out += piece;
    }
    return out;
}

TEST(ReplacedPieces, SeveralEditsInOnePass) {
    const struct {
        const char* name;
        const char* text;
        std::vector<LineEdit> edits;
        const char* expected;
    } rows[] = {
        {"no edit", "a\nb", {}, "a\nb"},
        {"two ranges, a line between",
         "a\nb\nc\nd\n",
         {{1, 1, "X"}, {3, 1, "Y\r\n"}},
         "a\nX\nc\nY\n"},
        {"an insertion before the block that starts there",
         "a\nb\n",
         {{1, 0, "N"}, {1, 1, "X"}},
         "a\nN\nX\n"},
        {"replaced up to an open end, then lines added",
         "a\r\nb",
         {{1, 1, "X"}, {2, 0, "N"}},
         "a\r\nX\r\nN\r\n"},
        {"two additions after an open end", "a", {{1, 0, "N"}, {1, 0, "M"}}, "a\nN\nM\n"},
        {"the last line removed, then lines added", "a\nb", {{1, 1, ""}, {2, 0, "N"}}, "a\nN\n"},
        // Removing the last two lines would leave line feeds the most frequent ends.
        {"the text's line ends as they were before any edit",
         "a\r\nb\nc\nd\r\ne\r\n",
         {{0, 1, "X"}, {3, 2, ""}},
         "X\r\nb\nc\n"},
        // An LF put right after a lone CR, or a CR right before an LF, would make one CR LF of
        // two line ends.
        {"an empty line put in after a line that ends with a lone CR",
         "a\rb\nc\n",
         {{1, 0, "\nN"}},
         "a\r\r\nN\nb\nc\n"},
        {"a line put in before an empty line that ends with an LF",
         "a\n\nb\rc\rd\r",
         {{0, 1, "X"}},
         "X\r\n\nb\rc\rd\r"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(with_edits(row.text, row.edits), row.expected);
    }
}

// Edits made in one pass give what replace_lines gives made one by one from the last to the
// first, whatever the line ends, an open last line, insertions and removals.
TEST(ReplacedPieces, SameAsOneEditAfterTheOther) {
    std::mt19937 random(19);
    const char* const ends[] = {"\n", "\r\n", "\r"};
    for (int round = 0; round < 3000; ++round) {
        // A first line that no edit touches keeps the text's line-end style for every step.
        const std::string end = ends[random() % 3];
        std::string text = "head" + end;
        const std::size_t lines = random() % 6;
        for (std::size_t i = 0; i < lines; ++i) {
            text += "line" + std::to_string(i) + (i + 1 == lines && random() % 2 ? "" : end);
        }
        std::vector<std::string> codes;
        std::vector<LineEdit> edits;
        std::size_t at = 1;
        while (at <= lines + 1 && edits.size() < 4) {
            const std::size_t first = at + random() % 2;
            if (first > lines + 1) break;
            const std::size_t count = std::min<std::size_t>(random() % 3, lines + 1 - first);
            std::string code;
            for (std::size_t n = random() % 3; n > 0; --n) {
                code += "new" + std::to_string(codes.size()) + ends[random() % 3];
            }
            codes.push_back(code);
            edits.push_back({first, count, {}});
            at = first + count;
        }
        for (std::size_t k = 0; k < edits.size(); ++k) edits[k].lines = codes[k];
        std::string expected = text;
        for (std::size_t k = edits.size(); k-- > 0;) {
            expected = replace_lines(expected, edits[k].first, edits[k].count, edits[k].lines);
        }
        SCOPED_TRACE(::testing::Message() << "round " << round);
        ASSERT_EQ(with_edits(text, edits), expected);
    }
}

// Whatever the line ends around them, the lines of the edits and the lines of the text that
// no edit takes come out as lines of their own, in order: none runs into the next.
TEST(ReplacedPieces, EveryLineStaysALineOfItsOwn) {
    std::mt19937 random(22);
    const char* const bits[] = {"\n", "\r\n", "\r", "a", "bc", "\r\r", "\n\r"};
    const auto contents = [](std::string_view text) {
        std::vector<std::string> lines;
        for (const SourceLine& line : split_lines(text)) lines.emplace_back(line_text(text, line));
        return lines;
    };
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (std::size_t n = random() % 12; n > 0; --n) text += bits[random() % 7];
        const std::vector<std::string> old_lines = contents(text);
        const std::size_t line_count = old_lines.size();
        // Each edit's lines end in a line that is not empty, as a level block's do.
        std::vector<std::string> codes;
        std::vector<LineEdit> edits;
        for (std::size_t at = 0; at <= line_count && edits.size() < 5;) {
            const std::size_t first = std::min(at + random() % 2, line_count);
            const std::size_t count = std::min<std::size_t>(random() % 3, line_count - first);
            std::string code;
            for (std::size_t n = random() % 3; n > 0; --n) code += bits[random() % 7];
            code += "x";
            if (random() % 2) code += bits[random() % 3];
            codes.push_back(code);
            edits.push_back({first, count, {}});
            at = first + count;
            if (count == 0 && first == line_count && random() % 2) break;
        }
        std::vector<std::string> expected;
        std::size_t line = 0;
        for (std::size_t k = 0; k < edits.size(); ++k) {
            edits[k].lines = codes[k];
            for (; line < edits[k].first; ++line) expected.push_back(old_lines[line]);
            for (const std::string& added : contents(codes[k])) expected.push_back(added);
            line = std::max(line, edits[k].first + edits[k].count);
        }
        for (; line < line_count; ++line) expected.push_back(old_lines[line]);
        SCOPED_TRACE(::testing::Message() << "round " << round);
        ASSERT_EQ(contents(with_edits(text, edits)), expected) << shown(text);
    }
}

}  // namespace
}  // namespace common
