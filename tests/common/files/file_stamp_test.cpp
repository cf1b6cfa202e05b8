// A file stamp tells another program's change from the same bytes written again.
#include "common/files/file_stamp.h"

#include <gtest/gtest.h>

#include <QFile>

#include "common/files/regular_file.h"
#include "test_folder.h"

namespace common {
namespace {

const QByteArray kWhiteRed = "\"16777215\"\r\n\"0\"\r\n\"255\"\r\n\"4\"\r\n";

TEST(ChangedSince, SeesOtherBytesAndANewFileButNotATouchOrAnEnd) {
    const testing::TestFolder folder;
    const QString path = folder.path("color_codes.txt");
    folder.write("color_codes.txt", kWhiteRed);
    const FileStamp known = read_regular_file(path, kStampLimit).stamp;

    struct Case {
        const char* what;
        QByteArray bytes;  // null: the file is removed
        bool changed;
    };
    QByteArray same_size = kWhiteRed;
    same_size[2] = '9';
    const Case cases[] = {
        {"same bytes written again", kWhiteRed, false},
        {"other bytes of the same size", same_size, true},
        {"a row more", kWhiteRed + "\"1\"\r\n\"2\"\r\n", true},
        {"emptied", QByteArray(""), true},
        {"removed", QByteArray(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.bytes.isNull()) {
            ASSERT_TRUE(QFile::remove(path));
        } else {
            folder.write("color_codes.txt", c.bytes);
        }
        EXPECT_EQ(changed_since(path, known), c.changed);
    }

    // Not there when read, there now: another program made it.
    EXPECT_FALSE(changed_since(path, stamp_file(path)));
    const FileStamp absent = stamp_file(path);
    folder.write("color_codes.txt", kWhiteRed);
    EXPECT_TRUE(changed_since(path, absent));
}

// A file larger than the stamp's bound is never taken as unchanged: it cannot be compared.
TEST(ChangedSince, AFileOverTheBoundCountsAsChanged) {
    const testing::TestFolder folder;
    const QString path = folder.path("large.inc");
    folder.write("large.inc", QByteArray(100, 'x'));
    const FileStamp known = stamp_file(path, 10);
    EXPECT_TRUE(known.exists);
    EXPECT_TRUE(known.hash.isEmpty());
    EXPECT_TRUE(changed_since(path, known, 10));
    EXPECT_FALSE(changed_since(path, stamp_file(path, 100), 100));
}

}  // namespace
}  // namespace common
