/*
 * Checks that control characters in a message reach the terminal as visible \xNN text instead of
 * acting on it. One test compares the escaped strings directly; the other sends standard error to
 * a temporary file around a print_message call and compares the bytes written.
 */
#include "common/cli/messages.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <cstdio>
#include <string_view>

#include "test_folder.h"

namespace common::testing {
namespace {

// The size is passed along so that a zero inside the text, as in "a\0b", does not end it.
QString from(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

TEST(EscapedControls, ControlCharactersAreWrittenOut) {
    using namespace std::string_view_literals;
    const struct {
        std::u16string_view text;
        std::u16string_view shown;
    } rows[] = {
        {u"\x1b]0;PWNED\x07\x1b[2J"sv, u"\\x1b]0;PWNED\\x07\\x1b[2J"sv},  // a title, a clear screen
        {u"LEVEL\t3\r\n"sv, u"LEVEL\\x093\\x0d\\x0a"sv},
        {u"\x7f\x85\x9b"sv, u"\\x7f\\x85\\x9b"sv},  // DEL and C1 controls (0x9b opens a sequence)
        {u"a\0b"sv, u"a\\x00b"sv},
        {u"LEVEL_1 \u00e9\u00a0\u2028 ok"sv, u"LEVEL_1 \u00e9\u00a0\u2028 ok"sv},  // no controls
        {u""sv, u""sv},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(from(row.text).toStdString());
        EXPECT_EQ(escaped_controls(from(row.text)), from(row.shown));
    }
}

// What print_message writes to standard error.
QByteArray printed(const QString& text) {
    const TestFolder folder;
    // Text still buffered must go out before descriptor 2 is redirected, or it would land in the
    // file.
    std::fflush(stderr);
    const int saved = ::dup(2);
    std::FILE* file = std::fopen(folder.path("stderr").toLocal8Bit().constData(), "w");
    ::dup2(::fileno(file), 2);
    print_message(text);
    ::dup2(saved, 2);
    ::close(saved);
    std::fclose(file);
    return folder.read("stderr");
}

TEST(PrintMessage, KeepsItsLinesAndEscapesTheRest) {
    EXPECT_EQ(printed(QStringLiteral("a.inc:1: error: \"L\x1b[2J\"\nUsage: mazeplot")),
              QByteArray("a.inc:1: error: \"L\\x1b[2J\"\nUsage: mazeplot\n"));
    // A line feed is added even when the text already ends in one, hence the two at the end.
    EXPECT_EQ(printed(QStringLiteral("\n\ttwo\n")), QByteArray("\n\\x09two\n\n"));
}

}  // namespace
}  // namespace common::testing
