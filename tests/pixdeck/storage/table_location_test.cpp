/*
 * Checks, on real folders, which folder the colour code table is kept in, when a packaged table is
 * copied there, and how a table name turns into a path. A settle test puts files in the program
 * folder, hands settle_table_folder a TablePlace, then looks at the returned path and at what lies
 * on disk in both folders. Each test makes its own folders, so no test depends on another. Tables
 * are compared through read_table_at, so these tests also lean on the storage code reading
 * properly.
 */
#include "table_location.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "table_storage.h"
#include "test_folder.h"

namespace pixdeck {
namespace {

using common::testing::TestFolder;

// Four quoted lines make two rows, code first: {16777215, 0} and {255, 4}.
const QByteArray kWhiteRed = "\"16777215\"\r\n\"0\"\r\n\"255\"\r\n\"4\"\r\n";

// Nothing here creates data/pixdeck under home, so a test can tell whether the call made it.
// place() gives no value for installed, which keeps its default unless a test sets it.
struct Folders {
    TestFolder program;
    TestFolder home;
    QString user() const { return home.path("data/pixdeck"); }
    TablePlace place(bool writable) const { return {program.path(), user(), writable}; }
};

TEST(SettleTableFolder, WritableProgramFolderKeepsTheTable) {
    Folders folders;
    folders.program.write("color_codes.txt", kWhiteRed);
    const TableFolder folder = settle_table_folder(folders.place(true));
    ASSERT_TRUE(folder.ok()) << folder.error.toStdString();
    EXPECT_EQ(folder.path, folders.program.path());
    // The user folder must not even be created when the table stays beside the program.
    EXPECT_FALSE(QFileInfo::exists(folders.user()));
}

TEST(SettleTableFolder, FirstStartInTheUserFolderCopiesThePackagedTableOnce) {
    Folders folders;
    folders.program.write("color_codes.txt", kWhiteRed);
    // A second readable table, there to show that it is not copied along with the first.
    folders.program.write("other.txt", "\"1\"\r\n\"2\"\r\n");

    const TableFolder first = settle_table_folder(folders.place(false));
    ASSERT_TRUE(first.ok()) << first.error.toStdString();
    EXPECT_EQ(first.path, folders.user());
    const QString user_table = QDir(folders.user()).filePath("color_codes.txt");
    // Rows are compared, not bytes, so the copy is free to differ in form as long as it reads the
    // same.
    EXPECT_EQ(read_table_at(user_table).rows,
              read_table_at(folders.program.path("color_codes.txt")).rows);

    // The user's own table is never replaced by the packaged one again.
    ASSERT_TRUE(write_table_at(user_table, {{"65280", "7"}}).ok());
    // The same place as the first start, but the user's table now holds {65280, 7}. Copying again
    // would bring back the two packaged rows.
    const TableFolder second = settle_table_folder(folders.place(false));
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(read_table_at(user_table).rows, (std::vector<TableRow>{{"65280", "7"}}));

    // Only the table by the name asked for is copied, and the program's folder stays as it was.
    EXPECT_EQ(QDir(folders.user()).entryList(QDir::Files), QStringList({"color_codes.txt"}));
    EXPECT_EQ(folders.program.entries(), QStringList({"color_codes.txt", "other.txt"}));
    EXPECT_EQ(folders.program.read("color_codes.txt"), kWhiteRed);
}

TEST(SettleTableFolder, NoPackagedTableStartsEmptyInTheUserFolder) {
    Folders folders;
    const TableFolder folder = settle_table_folder(folders.place(false));
    // A packaged table that does not exist is no error, unlike one that cannot be read.
    ASSERT_TRUE(folder.ok());
    EXPECT_EQ(folder.path, folders.user());
    EXPECT_TRUE(QFileInfo(folders.user()).isDir());
    EXPECT_TRUE(QDir(folders.user()).isEmpty());
    EXPECT_TRUE(folders.program.entries().isEmpty());
}

TEST(SettleTableFolder, BrokenPackagedTableIsReportedAndNothingIsCopied) {
    Folders folders;
    // One code with no replacement text after it, so the file exists but does not read as a table.
    folders.program.write("color_codes.txt", "\"1\"");
    const TableFolder folder = settle_table_folder(folders.place(false));
    EXPECT_FALSE(folder.ok());
    EXPECT_TRUE(
        folder.error.contains(QDir::toNativeSeparators(folders.program.path("color_codes.txt"))))
        << folder.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(folders.user()).filePath("color_codes.txt")));
    EXPECT_EQ(folders.program.read("color_codes.txt"), QByteArray("\"1\""));
}

// Installed where the build was meant to be installed, the table stays out of the program's
// folder even for a user who may write there (root), seeded from it as for any installed program.
TEST(SettleTableFolder, AnInstalledProgramKeepsTheTableInTheUserFolderEvenWhereItMayWrite) {
    Folders folders;
    folders.program.write("color_codes.txt", kWhiteRed);
    // Writable stays true so that installed alone decides: without it, this place would keep the
    // table in the program's folder.
    TablePlace place = folders.place(true);
    place.installed = true;
    const TableFolder folder = settle_table_folder(place);
    ASSERT_TRUE(folder.ok()) << folder.error.toStdString();
    EXPECT_EQ(folder.path, folders.user());
    EXPECT_EQ(read_table_at(QDir(folders.user()).filePath("color_codes.txt")).rows,
              read_table_at(folders.program.path("color_codes.txt")).rows);
    EXPECT_EQ(folders.program.entries(), QStringList({"color_codes.txt"}));
}

TEST(SettleTableFolder, AWholePathIsNoNameToSeedTheUserFolderWith) {
    Folders folders;
    folders.program.write("color_codes.txt", kWhiteRed);
    // The path names a table that exists and reads, so the empty user folder below shows that the
    // copy was left out, not that its source was missing.
    const TableFolder folder =
        settle_table_folder(folders.place(false), folders.program.path("color_codes.txt"));
    ASSERT_TRUE(folder.ok()) << folder.error.toStdString();
    EXPECT_EQ(folder.path, folders.user());
    EXPECT_TRUE(QDir(folders.user()).isEmpty());
}

TEST(IsInstallFolder, TheSameFolderOnDiskAndNoOther) {
    TestFolder root;
    ASSERT_TRUE(QDir(root.path()).mkpath("prefix/bin"));
    ASSERT_TRUE(QDir(root.path()).mkpath("build/BITMAP_TO_BIN"));
    ASSERT_TRUE(QFile::link(root.path("prefix/bin"), root.path("linked")));
    // The folder that does not exist comes first, so a match on prefix/bin proves that the search
    // goes on past it.
    const QStringList installed = {root.path("missing/bin"), root.path("prefix/bin")};
    // Other spellings and a link count as the same folder. The missing folder gives false although
    // it equals an entry letter for letter, because there is nothing on disk to match.
    const std::pair<QString, bool> cases[] = {
        {root.path("prefix/bin"), true},
        {root.path("prefix/bin/"), true},
        {root.path("prefix/../prefix/bin"), true},
        {root.path("linked"), true},
        {root.path("prefix"), false},
        {root.path("build/BITMAP_TO_BIN"), false},
        {root.path("missing/bin"), false},
        {QString(), false},
    };
    for (const auto& [folder, expected] : cases) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_EQ(is_install_folder(folder, installed), expected);
    }
}

TEST(TableFileAt, AWholePathNamesItsFileAndAnyOtherNameIsInTheFolder) {
    const QString home = QDir::homePath();
    const std::pair<QString, QString> cases[] = {
        {"color_codes.txt", "/opt/q/bin/color_codes.txt"},
        {"sub/codes.txt", "/opt/q/bin/sub/codes.txt"},
        {"../codes.txt", "/opt/q/bin/../codes.txt"},
        {"/home/me/game/codes.txt", "/home/me/game/codes.txt"},
        {"~/game/codes.txt", QDir(home).filePath("game/codes.txt")},
        {"~", home},
        // Only the user's own home is "~": another user's is a name like any other.
        {"~me/codes.txt", "/opt/q/bin/~me/codes.txt"},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(table_file_at("/opt/q/bin", name), expected);
        // A name is a whole path exactly where the expected result is not the plain join.
        // "../codes.txt" is joined as it stands, so false; "~" becomes the home folder, so true.
        EXPECT_EQ(names_a_whole_path(name), expected != "/opt/q/bin/" + name);
    }
}

}  // namespace
}  // namespace pixdeck
