// Level files through the functions the windows and the command line call: what is written is
// the generated level code byte for byte, what is read loads back into the same field, and
// every refused or failed file operation leaves a message naming the file and the cause.
#include "level_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <ostream>
#include <string>

#include "file_size_limit.h"
#include "level_code_reader.h"
#include "level_code_writer.h"
#include "test_fields.h"
#include "test_folder.h"

namespace mazeplot {
namespace {

using mazeplot::testing::FileSizeLimit;

// Returns a value, so it can use only EXPECT here: gtest's ASSERT macros return from a void
// function. After a failed open the result is an empty array and the calling test goes on.
QByteArray file_bytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// A failed ASSERT leaves just this helper, not the test that called it. The bytes reach the disk
// when `file` is destroyed on return, so the caller can read the path straight afterwards.
void put_bytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

std::string str(const QString& text) { return text.toStdString(); }

// The loader's view of a text read from a level file.
std::u16string_view loader_text(const QString& text) {
    // The view owns nothing and points into `text`, so it must be used while that string lives. A
    // temporary from read.text() lasts to the end of the full expression, which covers the calls
    // below.
    return {QStringView(text).utf16(), static_cast<std::size_t>(text.size())};
}

// gtest builds a new fixture object for each test, so each test has its own `dir_`. The checks
// that count entries rely on that folder holding nothing but what the test itself put there.
class LevelFiles : public ::testing::Test {
  protected:
    QString path(const QString& name) const { return dir_.path(name); }

    common::testing::TestFolder dir_;
};

TEST_F(LevelFiles, WrittenCodeIsTheGeneratedBytesAndLoadsBackIntoTheSameField) {
    LevelGrid painted;
    // Cells 1, 40 and 1160 are the first of the field, the end of its first row and the last of
    // the field, where a numbering slip by one would show.
    painted.place_kind(1, Kind::Apple);
    painted.place_kind(40, Kind::Stone);
    painted.place_kind(1160, Kind::Mine);
    const std::string code = level_code(painted, "LEVEL_7");
    const QString file = path("level.inc");

    ASSERT_EQ(str(write_level_file(file, code)), "");
    const QByteArray stored = file_bytes(file);
    EXPECT_EQ(stored.toStdString(), code);
    // With 29 rows this expects 60 line ends, each a CR and LF pair. A text-mode translation on
    // the way to disk would change the bytes.
    EXPECT_EQ(stored.count("\r\n"), 2 * kRows + 2);

    const LevelFileText read = read_level_file(file);
    ASSERT_TRUE(read.ok()) << str(read.error);
    LevelGrid loaded;
    // The label is taken from the loaded code, not repeated by hand, so the comparison below
    // covers both the label and the cells on the way through the file.
    const std::string label = load_level_code(loaded, loader_text(read.text())).label;
    EXPECT_EQ(label, "LEVEL_7");
    EXPECT_EQ(level_code(loaded, label), code);
}

TEST_F(LevelFiles, DefaultLevelIs3332BytesAndSavingAgainReplacesTheFile) {
    const QString file = path("LEVEL_.inc");
    // The old content is longer than the new. Writing over it without cutting the file would leave
    // 5000 bytes instead of 3332.
    put_bytes(file, QByteArray(5000, 'x'));
    const std::string code = level_code(LevelGrid(), "LEVEL_");
    ASSERT_EQ(str(write_level_file(file, code)), "");
    EXPECT_EQ(file_bytes(file).size(), 3332);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 1) << "no temporary file is left";
}

TEST_F(LevelFiles, TextKeepsItsLineEndsAndReadsUtf8) {
    const QString file = path("mixed.asm");
    // The text mixes CR LF, a lone LF and a lone CR, with a two-byte UTF-8 letter in the label.
    // Reading must decode the letter to one character and leave the three kinds of line end as
    // they are.
    put_bytes(file, QByteArray("LEVEL_\xc3\xa9\t\tDB\t1\r\n0\n1\r"));
    const LevelFileText read = read_level_file(file);
    ASSERT_TRUE(read.ok()) << str(read.error);
    EXPECT_EQ(read.text(), QStringLiteral("LEVEL_\u00e9\t\tDB\t1\r\n0\n1\r"));
    EXPECT_EQ(loader_text(read.text()), std::u16string_view(u"LEVEL_\u00e9\t\tDB\t1\r\n0\n1\r"));
}

TEST_F(LevelFiles, FileOfExactlyTheLimitIsRead) {
    const QString file = path("big.inc");
    QFile big(file);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Resizing fills the file with zero bytes. Each decodes to one character, so the text size
    // below equals the byte count, 16777216.
    ASSERT_TRUE(big.resize(kLevelFileLimit));
    big.close();
    const LevelFileText read = read_level_file(file);
    ASSERT_TRUE(read.ok()) << str(read.error);
    EXPECT_EQ(read.text().size(), kLevelFileLimit);
}

// One row of the table: `make` prepares the path, then reading it must fail with `cause`. The full
// stop that ends the message is added by the test and is not part of `cause`.
struct RefusedRead {
    const char* name;
    void (*make)(const QString& path);  // leaves at `path` what is refused
    const char* cause;                  // part of the message after the path
};

// gtest finds this by argument lookup and prints the row's name. Without it a failure would show
// the struct as raw bytes, pointers included.
void PrintTo(const RefusedRead& r, std::ostream* out) { *out << r.name; }

void make_nothing(const QString&) {}
void make_folder(const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }
// Opening a pipe for plain reading blocks until a writer appears, and here none does. A reader
// that opened it without checking its type first would hang the test.
void make_pipe(const QString& path) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}
void make_too_large(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(kLevelFileLimit + 1));
}

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in beside the one from LevelFiles.
class RefusedReading : public LevelFiles, public ::testing::WithParamInterface<RefusedRead> {};

TEST_P(RefusedReading, MessageNamesTheWholePathAndTheFault) {
    const RefusedRead& refused = GetParam();
    const QString file = path(QStringLiteral("level.inc"));
    refused.make(file);
    // A path relative to the working folder is shown whole.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    const LevelFileText read = read_level_file(QStringLiteral("level.inc"));
    // The working folder belongs to the whole process, so it is put back before the checks and
    // before `dir_` goes.
    QDir::setCurrent(previous);

    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(read.text().isEmpty());
    EXPECT_EQ(str(read.error), str(QStringLiteral("Cannot open the level file \"%1\": ")
                                       .arg(QDir::toNativeSeparators(file))) +
                                   refused.cause + ".");
}

// gtest takes the row names into the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedReading,
    ::testing::Values(RefusedRead{"Missing", make_nothing, "No such file or directory"},
                      RefusedRead{"Folder", make_folder, "it is not a regular file"},
                      RefusedRead{"Pipe", make_pipe, "it is not a regular file"},
                      RefusedRead{
                          "OneByteTooLarge", make_too_large,
                          "it holds 16777217 bytes, more than the 16 MB a level file may hold"}),
    [](const ::testing::TestParamInfo<RefusedRead>& row) { return std::string(row.param.name); });

TEST_F(LevelFiles, SaveIntoAFolderThatIsAFileFailsWithTheCause) {
    put_bytes(path("folder"), "not a folder");
    const QString file = path("folder/level.inc");
    const QString error = write_level_file(file, "LEVEL_");
    EXPECT_TRUE(error.startsWith(
        QStringLiteral("Cannot save the level file \"%1\": ").arg(QDir::toNativeSeparators(file))))
        << str(error);
    // The two checks leave the middle of the message open: the start fixes the path, the end fixes
    // the system's cause.
    EXPECT_TRUE(error.endsWith(QStringLiteral("Not a directory."))) << str(error);
    EXPECT_EQ(file_bytes(path("folder")), QByteArray("not a folder"));
}

// A save never puts a regular file in the place of a pipe or a device: renaming the finished
// file over /dev/null as root would take the device away from every program.
struct RefusedSave {
    const char* name;
    void (*make)(const QString& path);  // leaves at `path` what a save must not replace
};

void PrintTo(const RefusedSave& r, std::ostream* out) { *out << r.name; }

// The pipe gets its own name, level.inc.pipe, and level.inc becomes a symbolic link to it. A save
// that looked at the link itself and not at its target would miss the pipe.
void make_link_to_pipe(const QString& path) {
    make_pipe(path + QStringLiteral(".pipe"));
    ASSERT_TRUE(QFile::link(path + QStringLiteral(".pipe"), path));
}

class RefusedSaving : public LevelFiles, public ::testing::WithParamInterface<RefusedSave> {};

TEST_P(RefusedSaving, MessageNamesTheWholePathAndNothingIsReplaced) {
    const QString file = path(QStringLiteral("level.inc"));
    GetParam().make(file);
    // QDir::System is needed to list a pipe, which QDir::Files alone leaves out. Listing again
    // after the save shows a leftover temporary file as an extra name.
    const auto entries = [this] {
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    };
    const QStringList before = entries();
    const QString error = write_level_file(file, level_code(LevelGrid(), "LEVEL_"));

    EXPECT_EQ(str(error), str(QStringLiteral("Cannot save the level file \"%1\": it is not a "
                                             "regular file.")
                                  .arg(QDir::toNativeSeparators(file))));
    const QFileInfo kept(file);
    EXPECT_TRUE(kept.exists());
    // QFileInfo follows links, so this holds for the pipe and for the link to it, and fails once a
    // regular file stands at the path.
    EXPECT_FALSE(kept.isFile()) << "a regular file took the place of " << GetParam().name;
    EXPECT_EQ(entries(), before) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Places, RefusedSaving,
                         ::testing::Values(RefusedSave{"Pipe", make_pipe},
                                           RefusedSave{"LinkToPipe", make_link_to_pipe}),
                         [](const ::testing::TestParamInfo<RefusedSave>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(LevelFiles, SavePastTheFileSizeLimitFailsAndKeepsTheOldFile) {
    const QString file = path("level.inc");
    put_bytes(file, "old level");
    const std::string code = level_code(LevelGrid(), "LEVEL_");
    QString error;
    {
        // The level takes 3332 bytes, so a limit of 1000 stops the write partway. The block ends
        // the limit before the checks, since it applies to whatever file this process writes, a
        // redirected test log included.
        const FileSizeLimit limit(1000);
        error = write_level_file(file, code);
    }
    EXPECT_EQ(str(error), str(QStringLiteral("Cannot save the level file \"%1\": File too large.")
                                  .arg(QDir::toNativeSeparators(file))));
    // The old content can survive only if the new bytes go elsewhere first and replace the file
    // after they are complete.
    EXPECT_EQ(file_bytes(file), QByteArray("old level"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 1) << "no temporary file is left";
}

}  // namespace
}  // namespace mazeplot
