// An output is refused when it is one of the inputs under any name, and only then.
#include "common/files/output_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "common/files/file_name.h"
#include "test_folder.h"

namespace common {
namespace {

TEST(OutputRefusal, AnOutputThatIsAnInputUnderAnyNameIsRefused) {
    testing::TestFolder folder;
    folder.write("base.asm", "LEVEL_1 DB 0\n");
    folder.write("table.txt", "\"0\"\n\"1\"\n");
    // It holds the same bytes as base.asm but is a file of its own, so a check that compared
    // contents would wrongly refuse it.
    folder.write("other.asm", "LEVEL_1 DB 0\n");
    ASSERT_TRUE(QFile::link(folder.path("base.asm"), folder.path("link.asm")));
    // A hard link has no target to resolve: only the file's identity in the file system shows that
    // both names are one file.
    ASSERT_EQ(::link(path_bytes(folder.path("base.asm")).constData(),
                     path_bytes(folder.path("hard.asm")).constData()),
              0);
    // The bare names among the inputs and outputs resolve against the current folder, so this must
    // come before the first check.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    // An input that does not exist, or "-", refuses no output, not even one spelled the same.
    const QStringList inputs = {folder.path("missing.png"), "-", folder.path("base.asm"),
                                "table.txt"};

    struct Case {
        const char* output;
        const char* refused_as;  // the input named in the refusal; null: none
    };
    const Case cases[] = {
        {"base.asm", "base.asm"},   {"./base.asm", "base.asm"},
        {"link.asm", "base.asm"},   {"hard.asm", "base.asm"},
        {"table.txt", "table.txt"}, {"other.asm", nullptr},
        {"new.asm", nullptr},       {"-", nullptr},
        {"missing.png", nullptr},   {"/dev/null", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        const QString output = QString::fromUtf8(c.output);
        const QString refusal = output_refusal(output, inputs);
        if (c.refused_as == nullptr) {
            EXPECT_EQ(refusal, QString());
            continue;
        }
        // The output appears under the name it was given, made absolute: "./base.asm" reads as
        // base.asm in the folder, and link.asm stays link.asm.
        EXPECT_EQ(refusal.toStdString(),
                  "Cannot write \"" + shown_path(output).toStdString() + "\": it is the input \"" +
                      folder.path(QString::fromUtf8(c.refused_as)).toStdString() +
                      "\" of the command; nothing was written.");
    }
}

}  // namespace
}  // namespace common
