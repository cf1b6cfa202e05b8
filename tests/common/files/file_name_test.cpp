// File names from any bytes and back, and the path as messages show it.
#include "common/files/file_name.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <string>

namespace common {
namespace {

TEST(PathFromBytes, GivesEveryNameBackByteForByte) {
    const std::string names[] = {
        "level.inc",
        "lat\xe9.inc",                 // Latin-1, no UTF-8
        "caf\xc3\xa9.inc",             // UTF-8
        "\xf0\x9f\x8d\x8e apple.inc",  // a character beyond 16 bits
        "\xc0\xaf overlong slash",     // an overlong form is no UTF-8
        "\xed\xa0\x80 surrogate",      // a surrogate encoded is no UTF-8
        "cut \xe2\x82",                // a sequence cut short at the end
        "\xff\xfe\x80\x81",            // bytes that never start UTF-8
        "\xf4\x90\x80\x80 above U+10FFFF",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(path_bytes(path_from_bytes(name)).toStdString(), name);
    }
}

TEST(PathFromBytes, ReadsUtf8AsTextAndKeepsOtherBytesApart) {
    EXPECT_EQ(path_from_bytes("caf\xc3\xa9"), QStringLiteral("caf\u00e9"));
    EXPECT_EQ(path_from_bytes("\xf0\x9f\x8d\x8e"), QString::fromUtf8("\xf0\x9f\x8d\x8e"));
    // Two names that differ only in a byte that is no UTF-8 stay two names.
    EXPECT_NE(path_from_bytes("a\xe9"), path_from_bytes("a\xe8"));
    EXPECT_NE(path_from_bytes("a\xe9"), path_from_bytes("a\xef\xbf\xbd"));
}

TEST(ArgumentsFromBytes, TakesEachArgumentAsItsBytes) {
    char program[] = "mazeplot";
    char option[] = "--check";
    char name[] = "lat\xe9.inc";
    char* argv[] = {program, option, name, nullptr};
    const QStringList arguments = arguments_from_bytes(3, argv);
    ASSERT_EQ(arguments.size(), 3);
    EXPECT_EQ(arguments[1], QStringLiteral("--check"));
    EXPECT_EQ(path_bytes(arguments[2]).toStdString(), "lat\xe9.inc");
}

TEST(ShownPath, IsWholeAndClean) {
    const QString here = QDir::currentPath();
    const struct {
        QString path;
        QString shown;
    } cases[] = {
        {QStringLiteral("/home/me/level.inc"), QStringLiteral("/home/me/level.inc")},
        // The data folder of a user whose HOME is unset.
        {QStringLiteral("//.local/share/pixdeck/color_codes.txt"),
         QStringLiteral("/.local/share/pixdeck/color_codes.txt")},
        // ".." is left alone: past a link it does not lead back.
        {QStringLiteral("/a/./b/../c.inc"), QStringLiteral("/a/b/../c.inc")},
        {QStringLiteral("/"), QStringLiteral("/")},
        {QStringLiteral("level.inc"), here + QStringLiteral("/level.inc")},
        {QStringLiteral("./levels//level.inc"), here + QStringLiteral("/levels/level.inc")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(shown_path(c.path), c.shown);
    }
}

}  // namespace
}  // namespace common
