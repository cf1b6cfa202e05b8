// What the kept levels and the recovery copy leave of files that are not theirs: the user's own
// files beside the kept levels, and a recovery copy of another editor of the same process number.
#include "kept_levels.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QThread>
#include <string>

#include "test_folder.h"

namespace mazeplot {
namespace {

QByteArray bytes_of(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Writes `bytes` to `path`, modified `age_s` seconds ago.
void put_file(const QString& path, const QByteArray& bytes, qint64 age_s = 0) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-age_s),
                                 QFileDevice::FileModificationTime));
}

// Whether the writer thread puts a file at `path` within three seconds; it then has a moment to
// take the file's measure.
bool written_soon(const QString& path) {
    for (int wait = 0; wait < 300 && !QFile::exists(path); ++wait) {
        QThread::msleep(10);
    }
    QThread::msleep(100);
    return QFile::exists(path);
}

class KeptPruning : public ::testing::Test {
  protected:
    QString path(const QString& name) const { return dir.path(name); }
    // The kept levels named as the editor names them, at `stamp` with seconds 00 to the limit.
    void fill_with_kept_levels(const QString& stamp, qint64 age_s) {
        for (int n = 0; n < kKeptLevelLimit; ++n) {
            put_file(path(QStringLiteral("kept-%1%2-7.inc").arg(stamp).arg(n, 2, 10, QChar('0'))),
                     "old", age_s + kKeptLevelLimit - n);
        }
    }
    QStringList names() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
    common::testing::TestFolder dir;
};

TEST_F(KeptPruning, FilesNamedByTheUserStay) {
    // Near misses of the kept form, each a file a user could have put there.
    const QString own[] = {
        QStringLiteral("Kept-Notes.inc"),
        QStringLiteral("KEPT-BACKUP.INC"),
        QStringLiteral("kept-0-my-best.inc"),
        QStringLiteral("kept-.inc"),
        QStringLiteral("KEPT-20000101-000000-1.INC"),
        QStringLiteral("kept-20000101-000000-1.inc.bak"),
        QStringLiteral("kept-20000101-000000-1-best.inc"),
        QStringLiteral("kept-2000011-000000-1.inc"),
    };
    for (const QString& name : own) {
        put_file(path(name), name.toUtf8(), 1000000);
    }
    fill_with_kept_levels(QStringLiteral("20000101-0000"), 1000);
    const KeptLevels kept(dir.path());
    ASSERT_TRUE(kept.keep("; new\r\n").isEmpty());
    for (const QString& name : own) {
        EXPECT_EQ(bytes_of(path(name)), name.toUtf8()) << name.toStdString();
    }
    // The oldest of the editor's own went to make room for the new one.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("kept-20000101-000000-7.inc"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("kept-20000101-000001-7.inc"))));
    EXPECT_EQ(names().size(), std::size(own) + kKeptLevelLimit + 1);  // and last-level.inc
}

TEST_F(KeptPruning, OldestByTimeGoNeverTheOneJustWritten) {
    // Kept while the clock ran years ahead: their names sort after any written today.
    fill_with_kept_levels(QStringLiteral("29991231-2359"), 1000);
    // One older by its time than all of those, under a name that sorts last.
    const QString oldest = path(QStringLiteral("kept-29991231-235959-9.inc"));
    put_file(oldest, "oldest", 1000000);
    const KeptLevels kept(dir.path());
    ASSERT_TRUE(kept.keep("; new\r\n").isEmpty());
    EXPECT_FALSE(QFile::exists(oldest));
    QStringList newest;
    for (const QString& name : names()) {
        if (name.startsWith(QStringLiteral("kept-")) && bytes_of(path(name)) == "; new\r\n") {
            newest << name;
        }
    }
    EXPECT_EQ(newest.size(), 1) << newest.join(' ').toStdString();
    EXPECT_EQ(names().size(), kKeptLevelLimit + 1);
}

class RecoveryOfOthers : public ::testing::Test {
  protected:
    common::testing::TestFolder dir;
};

TEST_F(RecoveryOfOthers, AFileAtTheNameIsLeftAndAFreeNameTaken) {
    const KeptLevels kept(dir.path());
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString theirs = dir.path(QStringLiteral("recovery-%1.inc").arg(pid));
    put_file(theirs, "another editor's work");
    const QString own = kept.recovery_file();
    EXPECT_EQ(own, dir.path(QStringLiteral("recovery-%1-2.inc").arg(pid)));

    std::optional<std::string> work = "; unsaved\r\n";
    {
        // A copy told to write where another's file stands writes nothing there, and removes
        // nothing at its end.
        RecoveryCopy copy(theirs, [&] { return work; });
        copy.update_now();
        copy.finish();
    }
    EXPECT_EQ(bytes_of(theirs), "another editor's work");
    {
        RecoveryCopy copy(own, [&] { return work; });
        copy.update_now();
        copy.finish();
    }
    EXPECT_FALSE(QFile::exists(own));
    EXPECT_EQ(bytes_of(theirs), "another editor's work");
}

TEST_F(RecoveryOfOthers, ACopyReplacedSinceItWasWrittenStays) {
    const QString path = dir.path(QStringLiteral("recovery.inc"));
    std::optional<std::string> work = "; unsaved\r\n";
    struct Row {
        const char* name;
        QByteArray bytes;
    };
    // The same size as the copy's own bytes, so only the file itself or its bytes differ.
    const Row rows[] = {{"other bytes", "; ANOTHER\r\n"}, {"the same bytes", "; unsaved\r\n"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecoveryCopy copy(path, [&] { return work; });
        copy.update_now();
        ASSERT_TRUE(written_soon(path));
        // Another program's file in its place.
        ASSERT_TRUE(QFile::remove(path));
        put_file(path, row.bytes, 10);
        work.reset();
        copy.update_now();
        copy.finish();
        EXPECT_EQ(bytes_of(path), row.bytes);
        ASSERT_TRUE(QFile::remove(path));
        work = "; unsaved\r\n";
    }
}

// Levels that an earlier editor kept in the user's data folder, beside those kept now in the
// state folder.
class KeptInTwoFolders : public ::testing::Test {
  protected:
    QString state(const QString& name = {}) const {
        return dir.path(QStringLiteral("state/") + name);
    }
    QString data(const QString& name = {}) const {
        return dir.path(QStringLiteral("data/") + name);
    }
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(state()));
        ASSERT_TRUE(QDir().mkpath(data()));
    }
    common::testing::TestFolder dir;
};

TEST_F(KeptInTwoFolders, ARecoveryCopyInTheEarlierFolderKeepsItsName) {
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString earlier = data(QStringLiteral("recovery-%1.inc").arg(pid));
    put_file(earlier, "an earlier editor's work");
    const KeptLevels kept(state(), data());
    EXPECT_EQ(kept.recovery_file(), state(QStringLiteral("recovery-%1-2.inc").arg(pid)));
    // Taken in the state folder too, the next free name is the one free in both.
    put_file(state(QStringLiteral("recovery-%1-2.inc").arg(pid)), "another");
    put_file(data(QStringLiteral("recovery-%1-3.inc").arg(pid)), "another");
    EXPECT_EQ(kept.recovery_file(), state(QStringLiteral("recovery-%1-4.inc").arg(pid)));
    // Without an earlier folder only the state folder's names count.
    EXPECT_EQ(KeptLevels(data()).recovery_file(),
              data(QStringLiteral("recovery-%1-2.inc").arg(pid)));
    EXPECT_EQ(bytes_of(earlier), "an earlier editor's work");
}

TEST_F(KeptInTwoFolders, KeepingWritesTheStateFolderAndPrunesBoth) {
    // The limit reached by the two folders together, the oldest of all in the earlier one.
    const QString oldest = data(QStringLiteral("kept-20000101-000000-7.inc"));
    put_file(oldest, "oldest", 100000);
    for (int n = 1; n < kKeptLevelLimit; ++n) {
        const QString name = QStringLiteral("kept-20000101-0000%1-7.inc").arg(n, 2, 10, QChar('0'));
        put_file(n % 2 == 0 ? data(name) : state(name), "old", 1000 - n);
    }
    const QString users_own = data(QStringLiteral("last-level.inc"));
    put_file(users_own, "the last level an earlier editor kept", 100000);
    const KeptLevels kept(state(), data());
    ASSERT_TRUE(kept.keep("; new\r\n").isEmpty());
    EXPECT_EQ(bytes_of(kept.last_level_file()), "; new\r\n");
    EXPECT_EQ(kept.last_level_file(), state(QStringLiteral("last-level.inc")));
    EXPECT_FALSE(QFile::exists(oldest));
    EXPECT_EQ(bytes_of(users_own), "the last level an earlier editor kept");
    const QStringList in_state = QDir(state()).entryList({QStringLiteral("kept-*")}, QDir::Files);
    const QStringList in_data = QDir(data()).entryList({QStringLiteral("kept-*")}, QDir::Files);
    EXPECT_EQ(in_state.size() + in_data.size(), kKeptLevelLimit);
    // The one just written is in the state folder.
    int new_ones = 0;
    for (const QString& name : in_state) {
        new_ones += bytes_of(state(name)) == "; new\r\n" ? 1 : 0;
    }
    EXPECT_EQ(new_ones, 1);
}

TEST_F(KeptInTwoFolders, OneFolderGivenTwiceCountsOnce) {
    for (int n = 0; n < kKeptLevelLimit - 1; ++n) {
        put_file(state(QStringLiteral("kept-20000101-0000%1-7.inc").arg(n, 2, 10, QChar('0'))),
                 "old", 1000 - n);
    }
    const KeptLevels kept(state(), dir.path(QStringLiteral("state/../state")));
    ASSERT_TRUE(kept.keep("; new\r\n").isEmpty());
    EXPECT_EQ(QDir(state()).entryList({QStringLiteral("kept-*")}, QDir::Files).size(),
              kKeptLevelLimit);
}

}  // namespace
}  // namespace mazeplot
