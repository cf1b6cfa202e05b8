#include "common/asm/assembly_conditions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/asm/source_lines.h"
#include "test_folder.h"

namespace common::testing {
namespace {

// A text whose data lines are "db N", each N the line's own number; `taken` the numbers of the
// lines nasm assembles, as the conditions are known from the text alone.
struct KnownCase {
    const char* name;
    const char* text;
    std::vector<int> taken;
};

const KnownCase kKnownCases[] = {
    {"if 0 skips", "db 1\n%if 0\ndb 3\n%endif\ndb 5\n", {1, 5}},
    {"if 1 takes", "%if 1\ndb 2\n%else\ndb 4\n%endif\n", {2}},
    {"else after a false if", "%if 0\ndb 2\n%else\ndb 4\n%endif\n", {4}},
    {"elif after a false if",
     "%if 0\ndb 2\n%elif 1\ndb 4\n%elif 1\ndb 6\n%else\ndb 8\n%endif\n",
     {4}},
    {"ifn negates", "%ifn 0\ndb 2\n%endif\n%ifn 1\ndb 5\n%endif\n", {2}},
    {"nested in a skipped branch",
     "%if 0\n%if 1\ndb 3\n%else\ndb 5\n%endif\ndb 7\n%endif\ndb 9\n",
     {9}},
    {"nested in a taken branch", "%if 1\n%if 0\ndb 3\n%endif\ndb 5\n%endif\n", {5}},
    {"case, blanks and comments", "  %IF 0 ; off\ndb 2\n\t%Else\ndb 4\n%ENDIF ; on\n", {4}},
    {"constants nasm reads", "%if 0x0\ndb 2\n%endif\n%if 10b\ndb 5\n%endif\n", {5}},
};

// The lines of `text` that the conditions leave assembled, and that are no directives.
std::vector<int> assembled_lines(std::string_view text) {
    AssemblyConditions conditions;
    std::vector<int> lines;
    int number = 0;
    for (const SourceLine& line : split_lines(text)) {
        ++number;
        if (conditions.read_line(line_text(text, line))) continue;
        if (!conditions.assembled()) continue;
        EXPECT_TRUE(conditions.branches().empty()) << "line " << number;
        lines.push_back(number);
    }
    return lines;
}

TEST(AssemblyConditions, KnownConditionsSkipWhatNasmSkips) {
    for (const KnownCase& row : kKnownCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(assembled_lines(row.text), row.taken);
    }
}

// The table agrees with the nasm installed: the bytes it makes are the numbers of the lines
// taken, in order.
TEST(AssemblyConditions, NasmAgreesWithTheTable) {
    if (std::system("command -v nasm >/dev/null 2>&1") != 0) GTEST_SKIP() << "no nasm";
    const TestFolder folder;
    const std::string input = folder.path("case.asm").toStdString();
    const std::string output = folder.path("case.bin").toStdString();
    for (const KnownCase& row : kKnownCases) {
        SCOPED_TRACE(row.name);
        std::ofstream(input, std::ios::binary) << row.text;
        const std::string command =
            "nasm -f bin -o '" + output + "' '" + input + "' 2>" + folder.path("err").toStdString();
        ASSERT_EQ(std::system(command.c_str()), 0) << folder.read("err").toStdString();
        std::ifstream in(output, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        std::vector<int> taken;
        for (const char byte : bytes) taken.push_back(static_cast<unsigned char>(byte));
        EXPECT_EQ(taken, row.taken);
    }
}

TEST(AssemblyConditions, UnknownConditionsKeepTheirBranchesApart) {
    const std::string text =
        "%ifdef EASY\n"    // 1: conditional 0
        "db 2\n"           // 2: branch 0
        "%elif 0\n"        // 3
        "db 4\n"           // 4: surely skipped
        "%elifidn a, b\n"  // 5
        "db 6\n"           // 6: branch 2
        "%else\n"          // 7
        "%if 1\n"          // 8: known, so in no branch of its own
        "db 9\n"           // 9: branch 3
        "%endif\n"         // 10
        "%endif\n"         // 11
        "db 12\n";         // 12: in none
    AssemblyConditions conditions;
    std::vector<std::pair<int, BranchPath>> seen;
    int number = 0;
    for (const SourceLine& line : split_lines(text)) {
        ++number;
        if (conditions.read_line(line_text(text, line)) || !conditions.assembled()) continue;
        seen.emplace_back(number, conditions.branches());
    }
    const std::vector<std::pair<int, BranchPath>> expected = {
        {2, {{0, 0}}}, {6, {{0, 2}}}, {9, {{0, 3}}}, {12, {}}};
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(can_both_assemble({{0, 0}}, {{0, 2}}));
    EXPECT_TRUE(can_both_assemble({{0, 0}}, {}));
    EXPECT_TRUE(can_both_assemble({{0, 0}, {1, 0}}, {{0, 0}, {2, 1}}));
}

TEST(AssemblyConditions, AnElseAfterAnUnknownBranchMayBeTaken) {
    AssemblyConditions conditions;
    conditions.read_line("%ifdef X");
    conditions.read_line("%else");
    EXPECT_TRUE(conditions.assembled());
    EXPECT_EQ(conditions.branches(), (BranchPath{{0, 1}}));
    conditions.read_line("%endif");
    EXPECT_TRUE(conditions.branches().empty());
    // A stray %endif or %else, which nasm refuses, changes nothing.
    EXPECT_TRUE(conditions.read_line("%endif"));
    EXPECT_TRUE(conditions.read_line("%else"));
    EXPECT_TRUE(conditions.assembled());
    EXPECT_FALSE(conditions.read_line("%define X 1"));
    EXPECT_FALSE(conditions.read_line("LEVEL_1 db 0 ; %if 0"));
}

}  // namespace
}  // namespace common::testing
