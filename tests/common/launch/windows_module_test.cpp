// Modules checked before they are loaded: a copy cut short is named, a whole one passes.
#include "common/launch/windows_module.h"

#include <gtest/gtest.h>

#include <QFile>

#include "test_folder.h"

namespace common {
namespace {

// This test's own program, a linked ELF object like a module, as the whole file to cut.
QByteArray own_program() {
    QFile program(QStringLiteral("/proc/self/exe"));
    EXPECT_TRUE(program.open(QIODevice::ReadOnly));
    return program.readAll();
}

TEST(CutShort, NamesACopyCutAnywhereAndPassesAWholeOne) {
    const QByteArray whole = own_program();
    ASSERT_GT(whole.size(), 10000);
    struct Case {
        const char* name;
        QByteArray bytes;
        bool cut;
    };
    const Case cases[] = {
        {"the whole file", whole, false},
        {"cut to 5,000 bytes", whole.left(5000), true},
        {"one byte short of its section table", whole.chopped(1), true},
        {"cut inside the ELF header", whole.left(40), true},
        {"the ELF magic alone", whole.left(4), true},
        // What is no ELF file is the loader's to refuse, which it does without a crash.
        {"a text file", QByteArray("not a shared object\n"), false},
        {"an empty file", QByteArray(), false},
    };
    const common::testing::TestFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write(QStringLiteral("module.so"), c.bytes);
        const std::string path = folder.path(QStringLiteral("module.so")).toStdString();
        const std::string why = for_tests::cut_short(path);
        if (!c.cut) {
            EXPECT_EQ(why, "");
            continue;
        }
        EXPECT_EQ(
            why.rfind(path + " is cut short (" + std::to_string(c.bytes.size()) + " of at least ",
                      0),
            0u)
            << why;
    }
}

TEST(CutShort, RefusesWhatIsNoRegularFile) {
    const common::testing::TestFolder folder;
    const std::string path = folder.path().toStdString();
    EXPECT_EQ(for_tests::cut_short(path), path + " is no regular file");
}

}  // namespace
}  // namespace common
