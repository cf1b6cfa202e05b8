// The line ends of a command's text output: --eol read and checked, the text written in them.
#include "common/cli/line_ends.h"

#include <gtest/gtest.h>

#include <string>

namespace common {
namespace {

TEST(InLineEnds, LfTurnsEachCrLfIntoAnLfAndKeepsEveryOtherByte) {
    const struct {
        const char* name;
        std::string text;
        std::string lf;
    } cases[] = {
        {"lines", "DB 1\r\nDB 2\r\n", "DB 1\nDB 2\n"},
        {"an empty line", "a\r\n\r\nb\r\n", "a\n\nb\n"},
        {"a CR alone and an LF alone stay", "a\rb\nc\r\n", "a\rb\nc\n"},
        {"a CR before CR LF", "a\r\r\n", "a\r\n"},
        {"a last line without a line end", "a\r\nb", "a\nb"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(in_line_ends(c.text, LineEnds::Lf), c.lf);
        // CrLf hands the text back as it came: even the lone LF in "a\rb\nc\r\n" is not turned
        // into CR LF.
        EXPECT_EQ(in_line_ends(c.text, LineEnds::CrLf), c.text);
    }
}

TEST(LineEndsOption, NamesCrLfOrLfAndRefusesAnythingElse) {
    enum : unsigned { kWrite = 1 };
    // --eol belongs to the same mode bit as --write, and --write is what selects that mode in each
    // case.
    const std::vector<OptionRow> rows = {{"write", {}, kWrite, OptionRow::Role::Mode},
                                         {kLineEndsOption, "STYLE", kWrite}};
    // The line-end check is the only one in this mode, so any fault reported comes from it.
    const ModeRow mode{kWrite, "write", {line_ends_check()}};
    const struct {
        QStringList arguments;
        QString fault;
        LineEnds ends;
    } cases[] = {
        {{}, {}, LineEnds::CrLf},
        {{"--eol", "crlf"}, {}, LineEnds::CrLf},
        {{"--eol", "lf"}, {}, LineEnds::Lf},
        {{"--eol=lf"}, {}, LineEnds::Lf},
        {{"--eol", "LF"}, "--eol LF: the line ends are crlf or lf.", LineEnds::CrLf},
        {{"--eol", "cr"}, "--eol cr: the line ends are crlf or lf.", LineEnds::CrLf},
        {{"--eol", ""}, "--eol : the line ends are crlf or lf.", LineEnds::CrLf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const OptionsRead options(rows, QStringList{"program", "--write"} + c.arguments);
        // Reading succeeds even for "LF" or an empty value, since the table only asks that a value
        // be there; the value itself is judged by mode_fault.
        ASSERT_TRUE(options.read().run());
        EXPECT_EQ(mode_fault(options, mode).toStdString(), c.fault.toStdString());
        // The line ends are asked for only after the check has passed, so the ends in the refused
        // rows are not compared. With no --eol at all the answer is CrLf.
        if (c.fault.isEmpty()) {
            EXPECT_EQ(line_ends_of(options), c.ends);
        }
    }
}

}  // namespace
}  // namespace common
