// Reading a regular file: what stands in its place is refused at once, never waited on, and no
// read goes past its bound.
#include "common/files/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <chrono>
#include <cstdio>

#include "common/files/file_name.h"
#include "test_folder.h"

namespace common {
namespace {

class ReadRegularFile : public ::testing::Test {
  protected:
    testing::TestFolder folder_;
};

TEST_F(ReadRegularFile, ReadsTheBytesUpToTheBoundAndStampsThem) {
    folder_.write("level.inc", "LEVEL_1\r\n");
    const FileRead read = read_regular_file(folder_.path("level.inc"), 9);
    ASSERT_TRUE(read.ok()) << read.cause.toStdString();
    EXPECT_EQ(read.bytes, QByteArray("LEVEL_1\r\n"));
    EXPECT_TRUE(read.stamp.exists);
    EXPECT_EQ(read.stamp.size, 9);
    EXPECT_EQ(read.stamp.hash, stamp_hash("LEVEL_1\r\n"));

    const FileRead over = read_regular_file(folder_.path("level.inc"), 8);
    EXPECT_EQ(over.fault, ReadFault::TooLarge);
    EXPECT_TRUE(over.bytes.isEmpty());
    EXPECT_TRUE(over.stamp.hash.isEmpty());
}

// Files of the kernel say they hold no bytes: they are read to their end, and the bound holds.
TEST_F(ReadRegularFile, TrustsNoSizeTheSystemGives) {
    const FileRead whole = read_regular_file(QStringLiteral("/proc/self/status"), 1 << 20);
    ASSERT_TRUE(whole.ok()) << whole.cause.toStdString();
    EXPECT_TRUE(whole.bytes.startsWith("Name:"));
    const FileRead bounded = read_regular_file(QStringLiteral("/proc/self/status"), 16);
    EXPECT_EQ(bounded.fault, ReadFault::TooLarge);
}

TEST_F(ReadRegularFile, RefusesWhatIsNoRegularFileWithoutWaiting) {
    ASSERT_TRUE(QDir(folder_.path()).mkdir("folder.inc"));
    ASSERT_EQ(::mkfifo(path_bytes(folder_.path("fifo.inc")).constData(), 0600), 0);
    folder_.write("file", "a file");
    {
        QFile large(folder_.path("large.inc"));
        ASSERT_TRUE(large.open(QIODevice::WriteOnly));
        ASSERT_TRUE(large.resize(qint64{1} << 40));  // sparse: no disk space taken
    }
    const struct {
        QString path;
        ReadFault fault;
        const char* cause;
        bool missing;
        bool exists;
    } cases[] = {
        {folder_.path("folder.inc"), ReadFault::NotRegular, "it is a directory, not a file", false,
         true},
        {folder_.path("fifo.inc"), ReadFault::NotRegular, "it is a FIFO, not a file", false, true},
        {QStringLiteral("/dev/zero"), ReadFault::NotRegular, "it is a device, not a file", false,
         true},
        {folder_.path("large.inc"), ReadFault::TooLarge, "", false, true},
        {folder_.path("nosuch.inc"), ReadFault::CannotOpen, "No such file or directory", true,
         false},
        {folder_.path("file/inside.inc"), ReadFault::CannotOpen, "Not a directory", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const auto started = std::chrono::steady_clock::now();
        const FileRead read = read_regular_file(c.path, 1 << 20);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
        EXPECT_EQ(read.fault, c.fault);
        EXPECT_EQ(read.cause.toStdString(), c.cause);
        EXPECT_EQ(read.missing, c.missing);
        EXPECT_EQ(read.stamp.exists, c.exists);
        EXPECT_TRUE(read.bytes.isEmpty());
    }
}

TEST_F(ReadRegularFile, ReadsAFileWhoseNameIsNoUtf8) {
    const QString name = folder_.path(path_from_bytes("lat\xe9.inc"));
    // QFile cannot name it; the system can.
    FILE* made = std::fopen(path_bytes(name).constData(), "wb");
    ASSERT_NE(made, nullptr);
    std::fputs("LEVEL_9", made);
    std::fclose(made);
    const FileRead read = read_regular_file(name, 100);
    ASSERT_TRUE(read.ok()) << read.cause.toStdString();
    EXPECT_EQ(read.bytes, QByteArray("LEVEL_9"));
}

TEST_F(ReadRegularFile, HandsItsDescriptorOverForAReaderOfItsOwn) {
    folder_.write("picture.png", "PNG bytes");
    RegularFile opened(folder_.path("picture.png"));
    ASSERT_TRUE(opened.ok());
    EXPECT_EQ(opened.size(), 9);
    QFile file;
    ASSERT_TRUE(file.open(opened.release(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    EXPECT_EQ(opened.release(), -1) << "the descriptor is handed over once";
    EXPECT_EQ(file.readAll(), QByteArray("PNG bytes"));
}

// Standard input in place of a file for a while: a pipe that holds `bytes` and then ends, or a
// file redirected in; the real one comes back at the end.
class StandardInputFrom {
  public:
    explicit StandardInputFrom(const QByteArray& bytes) : saved_(::dup(STDIN_FILENO)) {
        int ends[2] = {-1, -1};
        EXPECT_EQ(::pipe(ends), 0);
        // Small enough for the pipe to hold it all before anyone reads.
        EXPECT_EQ(::write(ends[1], bytes.constData(), static_cast<std::size_t>(bytes.size())),
                  bytes.size());
        ::close(ends[1]);
        ::dup2(ends[0], STDIN_FILENO);
        ::close(ends[0]);
    }
    explicit StandardInputFrom(const QString& file) : saved_(::dup(STDIN_FILENO)) {
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
        EXPECT_GE(fd, 0);
        ::dup2(fd, STDIN_FILENO);
        ::close(fd);
    }
    ~StandardInputFrom() {
        ::dup2(saved_, STDIN_FILENO);
        ::close(saved_);
    }
    StandardInputFrom(const StandardInputFrom&) = delete;
    StandardInputFrom& operator=(const StandardInputFrom&) = delete;

  private:
    int saved_;
};

TEST_F(ReadRegularFile, DashReadsStandardInputWithinTheBound) {
    {
        const StandardInputFrom piped(QByteArray("LEVEL_1\r\n"));
        const FileRead read = read_input(QStringLiteral("-"), 9);
        ASSERT_TRUE(read.ok()) << read.cause.toStdString();
        EXPECT_EQ(read.bytes, QByteArray("LEVEL_1\r\n"));
        // No file stands behind it that a later write could be checked against.
        EXPECT_FALSE(read.stamp.exists);
    }
    {
        const StandardInputFrom piped(QByteArray("LEVEL_1\r\n"));
        const FileRead over = read_input(QStringLiteral("-"), 8);
        EXPECT_EQ(over.fault, ReadFault::TooLarge);
        EXPECT_TRUE(over.bytes.isEmpty());
    }
    {
        folder_.write("level.inc", "LEVEL_2\r\n");
        const StandardInputFrom redirected(folder_.path("level.inc"));
        EXPECT_EQ(read_input(QStringLiteral("-"), 8).fault, ReadFault::TooLarge);
    }
    {
        // The read leaves standard input itself open: a second read finds its end.
        const StandardInputFrom piped(QByteArray("abc"));
        EXPECT_EQ(read_input(QStringLiteral("-"), 8).bytes, QByteArray("abc"));
        const FileRead again = read_input(QStringLiteral("-"), 8);
        ASSERT_TRUE(again.ok()) << again.cause.toStdString();
        EXPECT_TRUE(again.bytes.isEmpty());
    }
    // A file named "-" is still read as one when its path says so.
    folder_.write("-", "a file named dash");
    EXPECT_EQ(read_input(folder_.path("-"), 100).bytes, QByteArray("a file named dash"));
    EXPECT_EQ(file_message(u"open the level file", QStringLiteral("-"), QStringLiteral("why")),
              QStringLiteral("Cannot open the level file from standard input: why."));
}

}  // namespace
}  // namespace common
