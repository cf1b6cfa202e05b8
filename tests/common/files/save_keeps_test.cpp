// What a save keeps of the file it replaces (other names, owner, group, extended attributes and
// ACLs), what it refuses (a file another program changed meanwhile), and the new files it makes
// and clears away.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <functional>
#include <string>

#include "common/files/file_name.h"
#include "common/files/file_stamp.h"
#include "common/files/file_update.h"
#include "common/files/safe_save.h"
#include "ordinary_user.h"
#include "sync_hook.h"
#include "test_folder.h"

namespace common {
namespace {

struct stat stat_of(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path_bytes(path).constData(), &info), 0) << path.toStdString();
    return info;
}

std::string attribute(const QString& path, const char* name) {
    char value[256];
    const ssize_t size = ::getxattr(path_bytes(path).constData(), name, value, sizeof value);
    return size < 0 ? std::string("(none)") : std::string(value, static_cast<std::size_t>(size));
}

// An access ACL in the system's binary form: the owner rw, user 1234 r, the group r, the mask
// r, others nothing.
std::string access_acl() {
    std::string acl;
    const auto put = [&acl](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) acl += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    put(2, 4);
    const std::uint32_t kNoId = 0xffffffff;
    const std::uint32_t entries[][3] = {
        {0x01, 6, kNoId}, {0x02, 4, 1234}, {0x04, 4, kNoId}, {0x10, 4, kNoId}, {0x20, 0, kNoId}};
    for (const auto& entry : entries) {
        put(entry[0], 2);
        put(entry[1], 2);
        put(entry[2], 4);
    }
    return acl;
}

class SaveKeeps : public ::testing::Test {
  protected:
    QString path(const char* name) const { return folder_.path(QString::fromUtf8(name)); }

    testing::TestFolder folder_;
};

TEST_F(SaveKeeps, AHardLinkedFileIsWrittenInPlaceUnderEveryName) {
    folder_.write("game.asm", "old text");
    ASSERT_EQ(::link(path_bytes(path("game.asm")).constData(),
                     path_bytes(path("linked.asm")).constData()),
              0);
    const ino_t inode = stat_of(path("game.asm")).st_ino;

    const FileSave saved = save_file(path("game.asm"), "new text", SpecialOutput::Refuse);
    ASSERT_TRUE(saved.ok()) << saved.cause.toStdString();
    EXPECT_EQ(folder_.read("game.asm"), QByteArray("new text"));
    EXPECT_EQ(folder_.read("linked.asm"), QByteArray("new text")) << "the hard link was split";
    EXPECT_EQ(stat_of(path("game.asm")).st_ino, inode);
    EXPECT_EQ(folder_.entries(), QStringList({"game.asm", "linked.asm"}))
        << "the copy of the old text was left";
}

TEST_F(SaveKeeps, OwnerGroupPermissionsAttributesAndAclsStay) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another owner needs root";
    folder_.write("game.asm", "old text");
    const QByteArray name = path_bytes(path("game.asm"));
    ASSERT_EQ(::chown(name.constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(name.constData(), 0640), 0);
    ASSERT_EQ(::setxattr(name.constData(), "user.origin", "level 3", 7, 0), 0);
    const std::string acl = access_acl();
    ASSERT_EQ(::setxattr(name.constData(), "system.posix_acl_access", acl.data(), acl.size(), 0),
              0);
    const struct stat before = stat_of(path("game.asm"));

    const FileSave saved = save_file(path("game.asm"), "new text", SpecialOutput::Refuse);
    ASSERT_TRUE(saved.ok()) << saved.cause.toStdString();
    EXPECT_EQ(folder_.read("game.asm"), QByteArray("new text"));
    const struct stat after = stat_of(path("game.asm"));
    EXPECT_EQ(after.st_uid, 65534u);
    EXPECT_EQ(after.st_gid, 65534u);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(attribute(path("game.asm"), "user.origin"), "level 3");
    EXPECT_EQ(attribute(path("game.asm"), "system.posix_acl_access"), acl);
    EXPECT_EQ(folder_.entries(), QStringList({"game.asm"}));
}

// A folder's default ACL gives every new file an ACL: the saved file keeps having none.
TEST_F(SaveKeeps, AFileWithoutAnAclGetsNoneFromItsFolder) {
    folder_.write("game.asm", "old text");
    const std::string acl = access_acl();
    ASSERT_EQ(::setxattr(path_bytes(folder_.path()).constData(), "system.posix_acl_default",
                         acl.data(), acl.size(), 0),
              0);
    ASSERT_EQ(attribute(path("game.asm"), "system.posix_acl_access"), "(none)");

    const FileSave saved = save_file(path("game.asm"), "new text", SpecialOutput::Refuse);
    ASSERT_TRUE(saved.ok()) << saved.cause.toStdString();
    EXPECT_EQ(folder_.read("game.asm"), QByteArray("new text"));
    EXPECT_EQ(attribute(path("game.asm"), "system.posix_acl_access"), "(none)");
}

// A file of root's that every user may write, in a folder where every user may make files:
// nobody's save cannot give a new file back to root, and the sticky folder would refuse the
// rename; the file is written in place and stays root's.
TEST_F(SaveKeeps, AFileOfAnotherOwnerStaysItsOwnersInAStickyFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "a file of another owner needs root to make";
    ASSERT_EQ(::chmod(path_bytes(folder_.path()).constData(), 0755), 0);
    for (const mode_t folder_mode : {mode_t{01777}, mode_t{0777}}) {
        SCOPED_TRACE(folder_mode);
        const QString shared = folder_.path(QString::number(folder_mode, 8));
        ASSERT_TRUE(QDir().mkdir(shared));
        ASSERT_EQ(::chmod(path_bytes(shared).constData(), folder_mode), 0);
        const QString game = shared + "/game.asm";
        folder_.write(QString::number(folder_mode, 8) + "/game.asm", "old text");
        ASSERT_EQ(::chmod(path_bytes(game).constData(), 0666), 0);

        const std::string said = testing::as_ordinary_user([&game] {
            const FileSave saved = save_file(game, "new text", SpecialOutput::Refuse);
            return saved.ok() ? std::string("ok") : saved.cause.toStdString();
        });
        EXPECT_EQ(said, "ok");
        EXPECT_EQ(QDir(shared).entryList(QDir::Files | QDir::Hidden), QStringList({"game.asm"}));
        QFile file(game);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("new text"));
        EXPECT_EQ(stat_of(game).st_uid, 0u) << "the file changed its owner";
    }
}

TEST_F(SaveKeeps, AFileChangedMeanwhileIsNotReplaced) {
    folder_.write("game.asm", "read text");
    const FileStamp known = stamp_of("read text");
    // Changed before the save began, and while the save wrote its new text.
    folder_.write("game.asm", "their text");
    FileSave saved = save_file(path("game.asm"), "our text", SpecialOutput::Refuse, &known);
    EXPECT_EQ(saved.fault, SaveFault::Changed);
    EXPECT_EQ(folder_.read("game.asm"), QByteArray("their text"));

    folder_.write("game.asm", "read text");
    {
        const testing::DuringSync appends([this](int) {
            QFile file(path("game.asm"));
            if (file.open(QIODevice::Append)) file.write(" and more");
        });
        saved = save_file(path("game.asm"), "our text", SpecialOutput::Refuse, &known);
    }
    EXPECT_EQ(saved.fault, SaveFault::Changed);
    EXPECT_EQ(save_message(saved, path("game.asm"), u"the level file").toStdString(),
              "Cannot save the level file \"" + path("game.asm").toStdString() +
                  "\": another program changed it while it was being saved; nothing was written.");
    EXPECT_EQ(folder_.read("game.asm"), QByteArray("read text and more"));
    EXPECT_EQ(folder_.entries(), QStringList({"game.asm"}));

    // Unchanged, or the same bytes written again, it is saved.
    folder_.write("game.asm", "read text");
    saved = save_file(path("game.asm"), "our text", SpecialOutput::Refuse, &known);
    EXPECT_TRUE(saved.ok()) << saved.cause.toStdString();
    EXPECT_EQ(folder_.read("game.asm"), QByteArray("our text"));
}

TEST_F(SaveKeeps, TheNewFileHasARecognisableNameAndThoseOfEndedSavesGo) {
    const QString prefix = QStringLiteral(".game.asm.common_files_test-save-");
    folder_.write("game.asm", "old text");
    // Left by saves that were ended: these go.
    folder_.write(prefix + "Ab12", "half a text");
    folder_.write(prefix + "zzzz", "");
    // A save that still runs holds its file locked: it stays.
    folder_.write(prefix + "Busy", "being written");
    const int busy = ::open(path_bytes(folder_.path(prefix + "Busy")).constData(), O_RDONLY);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);
    // Names of any other form are not this program's.
    const QStringList others = {prefix + "Ab123",
                                prefix + "Ab1",
                                prefix + "Ab-2",
                                ".other.asm.common_files_test-save-Ab12",
                                ".game.asm.pixdeck-save-Ab12",
                                "game.asm.x3Fq9a",
                                "game.asm.common_files_test-copy-Ab12"};
    for (const QString& other : others) folder_.write(other, "the user's");

    QStringList during;
    {
        const testing::DuringSync lists([this, &during](int) { during = folder_.entries(); });
        const FileSave saved = save_file(path("game.asm"), "new text", SpecialOutput::Refuse);
        EXPECT_TRUE(saved.ok()) << saved.cause.toStdString();
    }
    ::close(busy);
    QStringList kept = others;
    kept << "game.asm" << prefix + "Busy";
    kept.sort();
    EXPECT_EQ(folder_.entries(), kept);
    // While the save ran, one new file of exactly that form stood beside the target, and the
    // files of the ended saves were already gone.
    QStringList made = during;
    for (const QString& name : kept) made.removeAll(name);
    ASSERT_EQ(made.size(), 1) << during.join(' ').toStdString();
    EXPECT_TRUE(made.front().startsWith(prefix)) << made.front().toStdString();
    EXPECT_EQ(made.front().size(), prefix.size() + 4) << made.front().toStdString();
}

// --update's one shape: nothing written when the bytes stay, refused when the file changed.
TEST(SaveUpdate, WritesOnlyAChangeAndNeverOverAnotherProgramsOne) {
    const testing::TestFolder folder;
    const auto path = [&folder](const char* name) { return folder.path(QString::fromUtf8(name)); };
    QCoreApplication::setApplicationName(QStringLiteral("pixdeck"));
    folder.write("game.asm", "HERO:\nDB 1\n");
    const struct stat before = stat_of(path("game.asm"));
    EXPECT_EQ(save_update(path("game.asm"), "HERO:\nDB 1\n", "HERO:\nDB 1\n", u""), QString());
    const struct stat after = stat_of(path("game.asm"));
    EXPECT_EQ(after.st_ino, before.st_ino) << "an unchanged text was written";
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    EXPECT_EQ(save_update(path("game.asm"), "HERO:\nDB 1\n", "HERO:\nDB 2\n", u""), QString());
    EXPECT_EQ(folder.read("game.asm"), QByteArray("HERO:\nDB 2\n"));

    EXPECT_EQ(save_update(path("game.asm"), "HERO:\nDB 1\n", "HERO:\nDB 3\n", u"").toStdString(),
              path("game.asm").toStdString() +
                  ": error: the file changed while pixdeck updated it; nothing was written, run "
                  "the update again");
    EXPECT_EQ(folder.read("game.asm"), QByteArray("HERO:\nDB 2\n"));
}

}  // namespace
}  // namespace common
