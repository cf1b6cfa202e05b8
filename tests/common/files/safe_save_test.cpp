// The one save: whole or not at all, the old file kept on failure with the system's cause; what
// no file may replace refused or written in place; standard output and the file it goes to
// written through the stream.
#include "common/files/safe_save.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "common/files/file_name.h"
#include "ordinary_user.h"
#include "test_folder.h"

namespace common {
namespace {

class SaveFile : public ::testing::Test {
  protected:
    testing::TestFolder folder_;
};

// Standard output pointed at `file` (opened with `flags`) while the object lives.
class RedirectedOutput {
  public:
    RedirectedOutput(const QString& file, int flags) {
        std::fflush(stdout);
        saved_ = ::dup(STDOUT_FILENO);
        const int fd = ::open(path_bytes(file).constData(), flags | O_WRONLY | O_CREAT, 0644);
        ::dup2(fd, STDOUT_FILENO);
        ::close(fd);
    }
    ~RedirectedOutput() {
        std::fflush(stdout);
        ::dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
    }
    RedirectedOutput(const RedirectedOutput&) = delete;
    RedirectedOutput& operator=(const RedirectedOutput&) = delete;

  private:
    int saved_ = -1;
};

TEST_F(SaveFile, ReplacesTheFileWholeKeepingItsPermissionsAndLinks) {
    folder_.write("level.inc", "old level");
    ASSERT_EQ(::chmod(path_bytes(folder_.path("level.inc")).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(folder_.path("level.inc"), folder_.path("link.inc")));

    const FileSave saved = save_file(folder_.path("link.inc"), "new level", SpecialOutput::Refuse);
    ASSERT_TRUE(saved.ok()) << saved.cause.toStdString();
    EXPECT_EQ(folder_.read("level.inc"), QByteArray("new level"));
    EXPECT_TRUE(QFileInfo(folder_.path("link.inc")).isSymLink())
        << "the link was replaced by a file";
    struct stat info {};
    ASSERT_EQ(::stat(path_bytes(folder_.path("level.inc")).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(folder_.entries(), QStringList({"level.inc", "link.inc"}));

    // A new file, and a link to a file not yet there, which the save makes.
    ASSERT_TRUE(QFile::link(folder_.path("later.inc"), folder_.path("dangling.inc")));
    ASSERT_TRUE(save_file(folder_.path("dangling.inc"), "later", SpecialOutput::Refuse).ok());
    EXPECT_EQ(folder_.read("later.inc"), QByteArray("later"));
    EXPECT_TRUE(QFileInfo(folder_.path("dangling.inc")).isSymLink());
}

// A file replaced by a new one, and a hard-linked one written in place, which gets its old text
// back under every name.
TEST_F(SaveFile, AFailedWriteNamesTheSystemsCauseAndKeepsTheOldFile) {
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "hard-linked" : "one name");
        const testing::TestFolder folder;
        folder.write("level.inc", "old level");
        QStringList names = {"level.inc"};
        if (linked) {
            ASSERT_EQ(::link(path_bytes(folder.path("level.inc")).constData(),
                             path_bytes(folder.path("linked.inc")).constData()),
                      0);
            names << "linked.inc";
        }
        rlimit saved_limit{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved_limit), 0);
        const auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small_limit = saved_limit;
        small_limit.rlim_cur = 1024;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small_limit), 0);
        const FileSave saved = save_file(folder.path("level.inc"), std::string(4096, 'x'),
                                         SpecialOutput::WriteInPlace);
        ::setrlimit(RLIMIT_FSIZE, &saved_limit);
        std::signal(SIGXFSZ, saved_handler);

        EXPECT_EQ(saved.fault, SaveFault::Failed);
        EXPECT_EQ(save_message(saved, folder.path("level.inc"), u"the level file").toStdString(),
                  "Cannot save the level file \"" + folder.path("level.inc").toStdString() +
                      "\": File too large.");
        for (const QString& name : names) {
            EXPECT_EQ(folder.read(name), QByteArray("old level")) << name.toStdString();
        }
        EXPECT_EQ(folder.entries(), names) << "no new file is left behind";
    }
}

TEST_F(SaveFile, SavesToANameThatIsNoUtf8) {
    const QString name = folder_.path(path_from_bytes("out\xe9.inc"));
    ASSERT_TRUE(save_file(name, "LEVEL_1", SpecialOutput::WriteInPlace).ok());
    const QByteArray raw = QFile::encodeName(folder_.path()) + "/out\xe9.inc";
    struct stat info {};
    EXPECT_EQ(::stat(raw.constData(), &info), 0) << "the file has another name";
    EXPECT_EQ(info.st_size, 7);
}

TEST_F(SaveFile, WhatNoFileMayReplaceIsRefusedOrWrittenInPlace) {
    ASSERT_TRUE(QDir(folder_.path()).mkdir("folder.inc"));
    ASSERT_EQ(::mkfifo(path_bytes(folder_.path("fifo.inc")).constData(), 0600), 0);
    const QStringList before = folder_.entries();
    for (const SpecialOutput special : {SpecialOutput::Refuse, SpecialOutput::WriteInPlace}) {
        const FileSave folder = save_file(folder_.path("folder.inc"), "x", special);
        EXPECT_EQ(folder.fault, SaveFault::NotRegular);
        EXPECT_EQ(folder.cause.toStdString(), "it is a directory, not a file");
    }
    const FileSave fifo = save_file(folder_.path("fifo.inc"), "x", SpecialOutput::Refuse);
    EXPECT_EQ(fifo.fault, SaveFault::NotRegular);
    EXPECT_EQ(fifo.cause.toStdString(), "it is a FIFO, not a file");

    // Written in place, the FIFO's reader gets every byte and the FIFO stays a FIFO.
    QByteArray got;
    std::thread reader([&] {
        QFile pipe(folder_.path("fifo.inc"));
        if (pipe.open(QIODevice::ReadOnly)) got = pipe.readAll();
    });
    const FileSave in_place =
        save_file(folder_.path("fifo.inc"), "through", SpecialOutput::WriteInPlace);
    reader.join();
    EXPECT_TRUE(in_place.ok()) << in_place.cause.toStdString();
    EXPECT_EQ(got, QByteArray("through"));
    EXPECT_EQ(folder_.entries(), before);
    // A device is written in place too. The test's own terminal device stands in for
    // /dev/null: a fault that renamed a file over it could not replace a device that every
    // program on the machine uses, as the test itself runs as root in CI.
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const QString device = QString::fromLocal8Bit(ptsname(terminal));
    const FileSave to_device = save_file(device, "x", SpecialOutput::WriteInPlace);
    EXPECT_TRUE(to_device.ok()) << to_device.cause.toStdString();
    struct stat after {};
    EXPECT_EQ(stat(device.toLocal8Bit().constData(), &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode)) << "the device was replaced";
    char written = 0;
    EXPECT_EQ(read(terminal, &written, 1), 1);
    EXPECT_EQ(written, 'x');
    close(terminal);
}

// `-o /dev/stdout >> file` appends to the file, under every name of standard output.
TEST_F(SaveFile, AnOutputThatIsStandardOutputAppendsThroughIt) {
    folder_.write("sprites.inc", "; header\n");
    const QString names[] = {
        QStringLiteral("-"),         QStringLiteral("/dev/stdout"),
        QStringLiteral("/dev/fd/1"), QStringLiteral("/proc/self/fd/1"),
        folder_.path("sprites.inc"),
    };
    QByteArray expected = "; header\n";
    {
        const RedirectedOutput output(folder_.path("sprites.inc"), O_APPEND);
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString());
            const FileSave saved = save_file(name, "DB 1\n", SpecialOutput::WriteInPlace);
            EXPECT_TRUE(saved.ok()) << saved.cause.toStdString();
            EXPECT_EQ(saved.standard_output, name == QStringLiteral("-"));
            expected += "DB 1\n";
        }
    }
    EXPECT_EQ(folder_.read("sprites.inc"), expected);
    EXPECT_EQ(folder_.entries(), QStringList({"sprites.inc"}));
}

// "-o /dev/fd/5 5>> all.inc": a descriptor named by its number, directly or through a link, is
// written through as standard output is, so the shell's appending redirection appends.
TEST_F(SaveFile, AnOutputThatNamesAnOpenDescriptorAppendsThroughIt) {
    folder_.write("all.inc", "; header\n");
    const int fd = ::open(path_bytes(folder_.path("all.inc")).constData(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 3);
    const QString number = QString::number(fd);
    ASSERT_EQ(::symlink(("/dev/fd/" + number).toUtf8().constData(),
                        path_bytes(folder_.path("to-descriptor")).constData()),
              0);
    const QString names[] = {"/dev/fd/" + number, "/proc/self/fd/" + number,
                             folder_.path("to-descriptor")};
    QByteArray expected = "; header\n";
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const FileSave saved = save_file(name, "DB 1\n", SpecialOutput::WriteInPlace);
        EXPECT_TRUE(saved.ok()) << saved.cause.toStdString();
        expected += "DB 1\n";
    }
    ::close(fd);
    EXPECT_EQ(folder_.read("all.inc"), expected);
    EXPECT_EQ(folder_.entries(), QStringList({"all.inc", "to-descriptor"}));
}

// The editor's save replaces the file even when standard output goes there: it is no stream.
TEST_F(SaveFile, ASaveThatRefusesSpecialOutputsIgnoresStandardOutput) {
    folder_.write("level.inc", "old level");
    {
        const RedirectedOutput output(folder_.path("level.inc"), O_APPEND);
        ASSERT_TRUE(save_file(folder_.path("level.inc"), "new level", SpecialOutput::Refuse).ok());
    }
    EXPECT_EQ(folder_.read("level.inc"), QByteArray("new level"));
}

TEST_F(SaveFile, StandardOutputThatFailsSaysSo) {
    FileSave saved;
    {
        const RedirectedOutput output(QStringLiteral("/dev/full"), 0);
        saved = save_file(QStringLiteral("-"), "DB 1\n", SpecialOutput::WriteInPlace);
    }
    EXPECT_EQ(save_message(saved, QStringLiteral("-"), u"").toStdString(),
              "Cannot write to the standard output: No space left on device.");
}

// A file the user may write, in a folder that takes no new file: the folder is the cause. Root
// may write anywhere, so the save runs as an ordinary user in a child process.
TEST_F(SaveFile, AFolderThatTakesNoNewFileIsNamedAsTheCause) {
    ASSERT_TRUE(QDir(folder_.path()).mkdir("locked"));
    folder_.write("locked/level.inc", "old level");
    const QByteArray folder = path_bytes(folder_.path("locked"));
    ASSERT_EQ(::chmod(path_bytes(folder_.path("locked/level.inc")).constData(), 0666), 0);
    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    ASSERT_EQ(::chmod(path_bytes(folder_.path()).constData(), 0755), 0);

    const std::string message = testing::as_ordinary_user([this] {
        const FileSave saved =
            save_file(folder_.path("locked/level.inc"), "new", SpecialOutput::Refuse);
        return save_message(saved, folder_.path("locked/level.inc"), u"the level file")
            .toStdString();
    });
    ::chmod(folder.constData(), 0755);
    EXPECT_EQ(message, "Cannot save the level file \"" +
                           folder_.path("locked/level.inc").toStdString() + "\": the folder \"" +
                           folder_.path("locked").toStdString() +
                           "\" is not writable (Permission denied).");
    EXPECT_EQ(folder_.read("locked/level.inc"), QByteArray("old level"));
}

}  // namespace
}  // namespace common
