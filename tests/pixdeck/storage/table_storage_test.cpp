/*
 * Checks reading and writing of the table file against a real file system, mostly its failures:
 * things that are no regular file, files too large or cut short, a file-size limit and a full
 * disk. The tests compare the error text the user would see, and after a failed write they check
 * that the old file is whole and that no temporary file is left. Reads and writes both return a
 * stamp, which changed_since compares with the file on disk. Some tests change the state of the
 * whole process or mount a file system, and must undo that before they check their results.
 */
#include "table_storage.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <chrono>
#include <csignal>

#include "test_folder.h"

namespace pixdeck {
namespace {

using common::testing::TestFolder;

const QByteArray kWhiteRed = "\"16777215\"\r\n\"0\"\r\n\"255\"\r\n\"4\"\r\n";
// The rows that kWhiteRed must read as, and that must be written as exactly those bytes. Change
// the two together.
const std::vector<TableRow> kWhiteRedRows = {{"16777215", "0"}, {"255", "4"}};

std::string text(const QString& message) { return message.toStdString(); }

TEST(ReadTableAt, ReadsTheRowsAndWhatTheFileWas) {
    TestFolder folder;
    folder.write("color_codes.txt", kWhiteRed);
    const TableFileRead read = read_table_at(folder.path("color_codes.txt"));
    ASSERT_TRUE(read.ok()) << text(read.error);
    EXPECT_EQ(read.rows, kWhiteRedRows);
    EXPECT_TRUE(read.stamp.exists);
    EXPECT_EQ(read.stamp.size, kWhiteRed.size());
    EXPECT_FALSE(read.stamp.hash.isEmpty());
    // A stamp just taken must match the untouched file, or each later check would report a change.
    EXPECT_FALSE(changed_since(folder.path("color_codes.txt"), read.stamp));
}

// Each of these would hang, exhaust memory or read nonsense if opened and read as a file.
TEST(ReadTableAt, RefusesWhatIsNoRegularFileOrTooLargeWithoutReadingIt) {
    TestFolder folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.txt"));
    // Opening a FIFO to read normally waits for a writer, and none ever comes here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.path("fifo.txt")).constData(), 0600), 0);
    {
        // The inner block closes the file before it is read.
        QFile large(folder.path("large.txt"));
        ASSERT_TRUE(large.open(QIODevice::WriteOnly));
        // One byte over the limit, the smallest size that must be refused.
        ASSERT_TRUE(large.resize(kMaxTableFileBytes + 1));  // sparse: no disk space taken
    }
    // Two whole rows and then a lone code, so the error must name row 3.
    folder.write("short.txt", kWhiteRed + "\"1\"\r\n");
    struct Case {
        QString path;
        const char* cause;
        bool missing;
    };
    // Only a file that is not there counts as missing. A path that goes through a regular file, as
    // short.txt/inside does, fails with another cause and must not be taken for a table not yet
    // made.
    const Case cases[] = {
        {folder.path("folder.txt"), "it is a directory, not a file", false},
        {folder.path("fifo.txt"), "it is a FIFO, not a file", false},
        {QStringLiteral("/dev/zero"), "it is a device, not a file", false},
        {folder.path("large.txt"), "larger than 64 MB", false},
        {folder.path("short.txt"), "ends after the code of row 3", false},
        {folder.path("nosuch.txt"), "No such file or directory", true},
        {folder.path("short.txt/inside"), "Not a directory", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text(c.path));
        const auto started = std::chrono::steady_clock::now();
        const TableFileRead read = read_table_at(c.path);
        // This catches a read that ends but takes long, such as one that works through a large
        // file first. A read that blocks for good would not get as far as this line.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
        EXPECT_FALSE(read.ok());
        EXPECT_TRUE(read.rows.empty());
        EXPECT_EQ(read.missing, c.missing);
        EXPECT_TRUE(read.error.startsWith("Cannot read the colour code table \"" +
                                          QDir::toNativeSeparators(c.path) + "\": "))
            << text(read.error);
        EXPECT_TRUE(read.error.contains(QString::fromUtf8(c.cause))) << text(read.error);
    }
}

TEST(WriteTableAt, WritesTheFileFormatAndItsStamp) {
    TestFolder folder;
    folder.write("color_codes.txt", "old");
    const TableFileWrite written = write_table_at(folder.path("color_codes.txt"), kWhiteRedRows);
    ASSERT_TRUE(written.ok()) << text(written.error);
    EXPECT_EQ(folder.read("color_codes.txt"), kWhiteRed);
    // The stamp returned by the write must fit the file as it now lies on disk, so that a
    // program's own save is not taken for a change by someone else.
    EXPECT_FALSE(changed_since(folder.path("color_codes.txt"), written.stamp));
    EXPECT_EQ(folder.entries(), QStringList({"color_codes.txt"}));

    // No rows give a file of zero bytes, not a missing file.
    const TableFileWrite empty = write_table_at(folder.path("color_codes.txt"), {});
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(folder.read("color_codes.txt"), QByteArray());
}

// A FIFO or a folder where the table file should be is refused and stays what it was: a file
// renamed over it would replace it (a device node too, for root, who may write in /dev).
TEST(WriteTableAt, RefusesWhatIsNoRegularFileAndLeavesItAsItWas) {
    TestFolder folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.path("fifo.txt")).constData(), 0600), 0);
    // Each case brings its own check of the file type, as a lambda without captures that converts
    // to a plain function pointer.
    const struct {
        const char* name;
        const char* cause;
        bool (*still_there)(const struct stat&);
    } cases[] = {
        {"fifo.txt", "it is a FIFO, not a file",
         [](const struct stat& s) { return S_ISFIFO(s.st_mode); }},
        {"folder.txt", "it is a directory, not a file",
         [](const struct stat& s) { return S_ISDIR(s.st_mode); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.path(QString::fromLatin1(c.name));
        const TableFileWrite written = write_table_at(path, kWhiteRedRows);
        EXPECT_EQ(text(written.error),
                  "Cannot save the colour code table \"" + text(path) + "\": " + c.cause + ".");
        // Asks the system what lies at the path now, since the error text alone would not show
        // that the FIFO or folder was replaced.
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        EXPECT_TRUE(c.still_there(info));
    }
    // No temporary file left beside them; System lists the FIFO too.
    EXPECT_EQ(QDir(folder.path())
                  .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"fifo.txt", "folder.txt"}));
}

// A write past the file-size limit: the cause is the system's, the old file stays whole.
TEST(WriteTableAt, FailedWriteNamesTheSystemsCauseAndKeepsTheOldFile) {
    TestFolder folder;
    folder.write("color_codes.txt", kWhiteRed);
    std::vector<TableRow> rows;
    // Rows 0 to 9 take 10 bytes each, with quotes and line ends, and rows from 1000 on take 13.
    // The 2000 rows come to 24890 bytes, far past the limit of 1024 set below.
    for (int row = 0; row < 2000; ++row) rows.push_back({std::to_string(row), "x"});

    rlimit saved_limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved_limit), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error instead, so it must be set before the write.
    const auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small_limit = saved_limit;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // without special rights.
    small_limit.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small_limit), 0);
    const TableFileWrite written = write_table_at(folder.path("color_codes.txt"), rows);
    // The limit holds for the whole process, test output included, so it is lifted before any
    // check that could print or return early.
    setrlimit(RLIMIT_FSIZE, &saved_limit);
    std::signal(SIGXFSZ, saved_handler);

    EXPECT_FALSE(written.ok());
    EXPECT_EQ(text(written.error), "Cannot save the colour code table \"" +
                                       text(folder.path("color_codes.txt")) +
                                       "\": File too large.");
    EXPECT_EQ(folder.read("color_codes.txt"), kWhiteRed);
    EXPECT_EQ(folder.entries(), QStringList({"color_codes.txt"}));
}

// A full disk, on a small file system of its own; it needs the right to mount one.
TEST(WriteTableAt, FullDiskNamesNoSpaceLeft) {
    TestFolder folder;
    const QByteArray mount_point = QFile::encodeName(folder.path());
    if (::mount("tmpfs", mount_point.constData(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a small file system here";
    }
    // Written after the mount, so that the old file lies on the small file system too.
    folder.write("color_codes.txt", kWhiteRed);
    std::vector<TableRow> rows;
    // These rows need 268890 bytes, about four times the 65536 that the file system holds.
    for (int row = 0; row < 20000; ++row) rows.push_back({std::to_string(row), "x"});
    const TableFileWrite written = write_table_at(folder.path("color_codes.txt"), rows);
    // The file and the folder's list are fetched before the unmount, which takes the small file
    // system and its files away.
    const QByteArray kept = folder.read("color_codes.txt");
    const QStringList entries = folder.entries();
    ::umount(mount_point.constData());

    EXPECT_TRUE(written.error.endsWith(": No space left on device.")) << text(written.error);
    EXPECT_EQ(kept, kWhiteRed);
    EXPECT_EQ(entries, QStringList({"color_codes.txt"}));
}

}  // namespace
}  // namespace pixdeck
