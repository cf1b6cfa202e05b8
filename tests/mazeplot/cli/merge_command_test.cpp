/*
 * Builds three sources (base, ours, theirs) from short lists of cells, runs merge_levels on them
 * and checks the status, the messages on standard error and the merged file, which replaces
 * ours.asm. The table of cases compares what nasm makes of the merged file with what it makes of a
 * source built from the expected levels, so nasm has to be installed. The separate tests look at
 * the text itself, where conflict markers, plain text or an untouched file are expected. Standard
 * error is redirected for the whole process during a merge, so merges must not run side by side in
 * it.
 */
#include "mazeplot/cli/merge_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "level_code_writer.h"
#include "level_grid.h"
#include "test_folder.h"

namespace mazeplot {
namespace {

// Rows and columns are given in the order cell_index takes them; the merge's messages name the
// column first, so {6, 4, A} is reported as "column 4, row 6".
struct Cell {
    int row;
    int column;
    Kind kind;
};

// A level of a fixture: its label and the cells that are not empty.
struct FixtureLevel {
    std::string label;
    std::vector<Cell> cells;
};

// A game's source: a line before the levels, the levels with an empty line after each, a line
// after them.
struct Source {
    std::string before = "segment LEVEL_SEG\n";
    std::vector<FixtureLevel> levels;
    std::string after = "; the end\n";
};

QByteArray text_of(const Source& source) {
    std::string text = source.before;
    for (const FixtureLevel& level : source.levels) {
        LevelGrid grid;
        for (const Cell& cell : level.cells) {
            grid.place_kind(cell_index(cell.row, cell.column), cell.kind);
        }
        text += level_code(grid, level.label) + "\n";
    }
    return QByteArray::fromStdString(text + source.after);
}

// What nasm makes of `bytes`, or a text saying why it made nothing.
QByteArray assembled(const QByteArray& bytes) {
    const common::testing::TestFolder dir;
    dir.write(QStringLiteral("game.asm"), bytes);
    QProcess nasm;
    nasm.start(QStringLiteral("nasm"),
               {QStringLiteral("-f"), QStringLiteral("bin"), QStringLiteral("-o"),
                dir.path(QStringLiteral("game.bin")), dir.path(QStringLiteral("game.asm"))});
    // waitForFinished is also false when nasm could not be started, so a missing nasm ends up here
    // too. Callers recognise the failure by the words "nasm refused" at the start of the result;
    // keep the two in step.
    if (!nasm.waitForFinished(30000) || nasm.exitCode() != 0) {
        return "nasm refused it: " + nasm.readAllStandardError();
    }
    return dir.read(QStringLiteral("game.bin"));
}

// Runs the merge with standard error caught in a file of `dir`.
int merge_catching_errors(const common::testing::TestFolder& dir, QByteArray& errors) {
    // Text still buffered from before belongs to the real standard error and has to leave before
    // the descriptor is switched.
    std::fflush(stderr);
    // A second descriptor for the real standard error, the only way back to it once dup2 has put
    // the file in its place.
    const int kept = ::dup(STDERR_FILENO);
    FILE* caught = std::fopen(dir.path(QStringLiteral("stderr")).toLocal8Bit().constData(), "w");
    ::dup2(::fileno(caught), STDERR_FILENO);
    // Our side is both an input and the place for the result, so after this call ours.asm holds
    // the merged text.
    const int status =
        merge_levels(dir.path(QStringLiteral("base.asm")), dir.path(QStringLiteral("ours.asm")),
                     dir.path(QStringLiteral("theirs.asm")), dir.path(QStringLiteral("ours.asm")));
    // Flushed while the descriptor still leads to the file; later, buffered messages would go to
    // the real standard error and be missing from `errors`.
    std::fflush(stderr);
    ::dup2(kept, STDERR_FILENO);
    ::close(kept);
    std::fclose(caught);
    errors = dir.read(QStringLiteral("stderr"));
    return status;
}

constexpr Kind A = Kind::Apple;
constexpr Kind M = Kind::Mine;
constexpr Kind S = Kind::Stone;

// One row of the table. An empty `errors` also means that status 0 is expected, any text means 1.
// In BothSidesDifferent, cell (6, 4) is an apple in the base, a stone in ours and a mine in
// theirs: that is a conflict, `merged` keeps the stone and `errors` names the cell. Cells (7, 0)
// and (8, 0) were each filled by one side only, so both are taken over without a message.
struct MergeCase {
    const char* name;
    Source base;
    Source ours;
    Source theirs;
    // What the merged file must assemble to, our side in the conflicting cells.
    Source merged;
    // Standard error with @OUT@ for the merged file's path.
    std::string errors;
};

// GoogleTest finds this by its name and the namespace of MergeCase, and prints the case's name in
// its output; without it the parameter would be shown as raw bytes.
void PrintTo(const MergeCase& c, std::ostream* out) { *out << c.name; }

class MergeSource : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeSource, AssemblesToTheMergedLevels) {
    const MergeCase& c = GetParam();
    const common::testing::TestFolder dir;
    dir.write(QStringLiteral("base.asm"), text_of(c.base));
    dir.write(QStringLiteral("ours.asm"), text_of(c.ours));
    dir.write(QStringLiteral("theirs.asm"), text_of(c.theirs));
    QByteArray errors;
    const int status = merge_catching_errors(dir, errors);
    const QByteArray out = dir.read(QStringLiteral("ours.asm"));
    EXPECT_EQ(status, c.errors.empty() ? 0 : 1) << errors.toStdString();
    // The whole text is compared, so an extra message or another order of messages fails the case.
    // The folder's path is known only at run time, hence the placeholder.
    EXPECT_EQ(errors.toStdString(),
              QString::fromStdString(c.errors)
                  .replace(QStringLiteral("@OUT@"), dir.path(QStringLiteral("ours.asm")))
                  .toStdString());
    const QByteArray expected = assembled(text_of(c.merged));
    // Stops here if the expected source itself does not assemble, since the comparison below would
    // then be between error texts and not programs.
    ASSERT_FALSE(expected.startsWith("nasm refused")) << expected.toStdString();
    // Comparing the assembled bytes leaves the merge free in its comments and spacing, which
    // produce none, while every cell and the order of the levels still count. If the merged file
    // does not assemble, the refusal text differs from `expected` and the case fails.
    EXPECT_EQ(assembled(out), expected) << out.toStdString();
}

const Source kBase{
    "segment LEVEL_SEG\n", {{"LEVEL_1", {{6, 4, A}}}, {"LEVEL_2", {{3, 3, M}}}}, "; the end\n"};

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeSource,
    ::testing::Values(
        MergeCase{"OneSideOnly",
                  kBase,
                  {"segment LEVEL_SEG\n",
                   {{"LEVEL_1", {{6, 4, A}, {1, 0, S}}}, {"LEVEL_2", {{3, 3, M}}}},
                   "; the end\n"},
                  kBase,
                  {"segment LEVEL_SEG\n",
                   {{"LEVEL_1", {{6, 4, A}, {1, 0, S}}}, {"LEVEL_2", {{3, 3, M}}}},
                   "; the end\n"},
                  ""},
        MergeCase{"DifferentCellsOfOneRow",
                  kBase,
                  {"segment LEVEL_SEG\n",
                   {{"LEVEL_1", {{6, 4, A}, {6, 5, M}}}, {"LEVEL_2", {{3, 3, M}}}},
                   "; the end\n"},
                  {"segment LEVEL_SEG\n",
                   {{"LEVEL_1", {{6, 6, S}}}, {"LEVEL_2", {{3, 3, M}, {29, 39, A}}}},
                   "; the end\n"},
                  {"segment LEVEL_SEG\n",
                   {{"LEVEL_1", {{6, 5, M}, {6, 6, S}}}, {"LEVEL_2", {{3, 3, M}, {29, 39, A}}}},
                   "; the end\n"},
                  ""},
        MergeCase{"BothSidesTheSame",
                  kBase,
                  {"segment LEVEL_SEG\n",
                   {{"LEVEL_1", {{6, 4, A}, {2, 2, S}}}, {"LEVEL_2", {{3, 3, M}}}},
                   "; the end\n"},
                  {"segment LEVEL_SEG\n",
                   {{"LEVEL_1", {{6, 4, A}, {2, 2, S}}}, {"LEVEL_2", {{3, 3, M}}}},
                   "; the end\n"},
                  {"segment LEVEL_SEG\n",
                   {{"LEVEL_1", {{6, 4, A}, {2, 2, S}}}, {"LEVEL_2", {{3, 3, M}}}},
                   "; the end\n"},
                  ""},
        MergeCase{
            "BothSidesDifferent",
            kBase,
            {"segment LEVEL_SEG\n",
             {{"LEVEL_1", {{6, 4, S}, {6, 5, A}, {7, 0, M}}}, {"LEVEL_2", {{3, 3, M}}}},
             "; the end\n"},
            {"segment LEVEL_SEG\n",
             {{"LEVEL_1", {{6, 4, M}, {6, 5, S}, {8, 0, A}}}, {"LEVEL_2", {{3, 3, M}}}},
             "; the end\n"},
            {"segment LEVEL_SEG\n",
             {{"LEVEL_1", {{6, 4, S}, {6, 5, A}, {7, 0, M}, {8, 0, A}}}, {"LEVEL_2", {{3, 3, M}}}},
             "; the end\n"},
            "@OUT@:2: LEVEL_1: column 4, row 6: stone here, mine there\n"
            "@OUT@:2: LEVEL_1: column 5, row 6: apple here, stone there\n"},
        MergeCase{"LevelAddedOnEachSide",
                  kBase,
                  {"segment LEVEL_SEG\n",
                   {{"LEVEL_0", {{1, 1, A}}}, {"LEVEL_1", {{6, 4, A}}}, {"LEVEL_2", {{3, 3, M}}}},
                   "; the end\n"},
                  {"segment LEVEL_SEG\n",
                   {{"LEVEL_1", {{6, 4, A}}}, {"LEVEL_2", {{3, 3, M}}}, {"LEVEL_3", {{2, 2, S}}}},
                   "; the end\n"},
                  {"segment LEVEL_SEG\n",
                   {{"LEVEL_0", {{1, 1, A}}},
                    {"LEVEL_1", {{6, 4, A}}},
                    {"LEVEL_2", {{3, 3, M}}},
                    {"LEVEL_3", {{2, 2, S}}}},
                   "; the end\n"},
                  ""},
        // Both sides added LEVEL_0, in other places: it stands once, its cells merged.
        MergeCase{"SameLevelAddedOnBothSidesInOtherPlaces",
                  kBase,
                  {"segment LEVEL_SEG\n",
                   {{"LEVEL_0", {{1, 1, A}}}, {"LEVEL_1", {{6, 4, A}}}, {"LEVEL_2", {{3, 3, M}}}},
                   "; the end\n"},
                  {"segment LEVEL_SEG\n",
                   {{"LEVEL_1", {{6, 4, A}}},
                    {"LEVEL_2", {{3, 3, M}}},
                    {"LEVEL_0", {{1, 1, A}, {2, 2, M}}}},
                   "; the end\n"},
                  {"segment LEVEL_SEG\n",
                   {{"LEVEL_0", {{1, 1, A}, {2, 2, M}}},
                    {"LEVEL_1", {{6, 4, A}}},
                    {"LEVEL_2", {{3, 3, M}}}},
                   "; the end\n"},
                  ""},
        MergeCase{"DeletedAndUnchanged",
                  kBase,
                  {"segment LEVEL_SEG\n", {{"LEVEL_2", {{3, 3, M}}}}, "; the end\n"},
                  {"segment LEVEL_SEG\n",
                   {{"LEVEL_1", {{6, 4, A}}}, {"LEVEL_2", {{3, 3, M}, {4, 4, A}}}},
                   "; the end\n"},
                  {"segment LEVEL_SEG\n", {{"LEVEL_2", {{3, 3, M}, {4, 4, A}}}}, "; the end\n"},
                  ""},
        // The changed level stays, so that the author of the change loses nothing.
        MergeCase{"DeletedAndChanged",
                  kBase,
                  {"segment LEVEL_SEG\n",
                   {{"LEVEL_1", {{6, 4, A}}}, {"LEVEL_2", {{3, 3, S}}}},
                   "; the end\n"},
                  {"segment LEVEL_SEG\n", {{"LEVEL_1", {{6, 4, A}}}}, "; the end\n"},
                  {"segment LEVEL_SEG\n",
                   {{"LEVEL_1", {{6, 4, A}}}, {"LEVEL_2", {{3, 3, S}}}},
                   "; the end\n"},
                  "@OUT@:63: LEVEL_2: deleted there, changed here\n"},
        MergeCase{"TextOutsideTheBlocksOnBothSides",
                  kBase,
                  {"segment LEVEL_SEG\nalign 16\n",
                   {{"LEVEL_1", {{6, 4, A}}}, {"LEVEL_2", {{3, 3, M}}}},
                   "; the end\n"},
                  {"segment LEVEL_SEG\n",
                   {{"LEVEL_1", {{6, 4, A}, {9, 9, M}}}, {"LEVEL_2", {{3, 3, M}}}},
                   "; the end\nfinal: db 7\n"},
                  {"segment LEVEL_SEG\nalign 16\n",
                   {{"LEVEL_1", {{6, 4, A}, {9, 9, M}}}, {"LEVEL_2", {{3, 3, M}}}},
                   "; the end\nfinal: db 7\n"},
                  ""}));

// Lines changed on both sides at one place outside the blocks are a conflict between git's
// markers; the levels are merged all the same.
TEST(MergeSourceText, ConflictOutsideTheBlocksIsMarked) {
    const common::testing::TestFolder dir;
    const Source base = kBase;
    Source ours = kBase;
    // Both sides replace the same last line of the base, which makes the conflict. The cell added
    // next is changed on our side only, so the status 1 comes from the text and not from the
    // levels.
    ours.after = "; ours\n";
    ours.levels[1].cells.push_back({5, 5, A});
    Source theirs = kBase;
    theirs.after = "; theirs\n";
    dir.write(QStringLiteral("base.asm"), text_of(base));
    dir.write(QStringLiteral("ours.asm"), text_of(ours));
    dir.write(QStringLiteral("theirs.asm"), text_of(theirs));
    QByteArray errors;
    EXPECT_EQ(merge_catching_errors(dir, errors), 1);
    const QByteArray out = dir.read(QStringLiteral("ours.asm"));
    EXPECT_TRUE(out.contains("<<<<<<< ")) << out.toStdString();
    // Fixes the order, our line above the separator and theirs below it. What follows the opening
    // and closing markers on their lines is left open.
    EXPECT_TRUE(out.contains("; ours\n=======\n; theirs\n>>>>>>> ")) << out.toStdString();
    EXPECT_TRUE(errors.contains("the text outside the level blocks")) << errors.toStdString();
}

// A file without a level block (a map git handed over without its suffix, a sprite) holds no
// level: its text merges line by line, and no level code takes its place.
TEST(MergeSourceText, FileWithoutLevelBlocksMergesAsText) {
    const common::testing::TestFolder dir;
    // Our side changes the second line and theirs the fourth; the unchanged lines between them
    // keep the two edits apart, so both are taken without a conflict.
    dir.write(QStringLiteral("base.asm"), "<map>\n1,1,1\n<layer/>\n2,2,2\n</map>\n");
    dir.write(QStringLiteral("ours.asm"), "<map>\n1,4,1\n<layer/>\n2,2,2\n</map>\n");
    dir.write(QStringLiteral("theirs.asm"), "<map>\n1,1,1\n<layer/>\n2,2,5\n</map>\n");
    QByteArray errors;
    EXPECT_EQ(merge_catching_errors(dir, errors), 0) << errors.toStdString();
    EXPECT_EQ(dir.read(QStringLiteral("ours.asm")), "<map>\n1,4,1\n<layer/>\n2,2,5\n</map>\n");
}

// A level with errors is not merged: the file of our side stays as it was.
TEST(MergeSourceText, LevelWithErrorsLeavesOursAsItWas) {
    const common::testing::TestFolder dir;
    QByteArray broken = text_of(kBase);
    // Puts a further value after each 00001000b in the level code. The text has to occur there:
    // otherwise all three files would be equal and the test would have no broken level to refuse.
    broken.replace("00001000b", "00001000b,0");
    dir.write(QStringLiteral("base.asm"), text_of(kBase));
    dir.write(QStringLiteral("ours.asm"), broken);
    dir.write(QStringLiteral("theirs.asm"), text_of(kBase));
    QByteArray errors;
    EXPECT_EQ(merge_catching_errors(dir, errors), 1);
    // Compared byte for byte, since the result's path is our own file and a partly written merge
    // would show here.
    EXPECT_EQ(dir.read(QStringLiteral("ours.asm")), broken);
    EXPECT_TRUE(errors.contains("has errors")) << errors.toStdString();
}

}  // namespace
}  // namespace mazeplot

// The application object is created before the tests and outlives them, so Qt classes such as
// QProcess find one. It keeps references to argc and argv, which therefore have to last as long as
// it does.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
