// Level blocks of a game's source read into levels and written back in place.
#include "source_format.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <string>

#include "common/asm/source_lines.h"
#include "level_code_writer.h"
#include "test_folder.h"

namespace mazeplot {
namespace {

// Level code under `label` with the given cells set, its line ends made `end`.
std::string code(const std::string& label, std::initializer_list<std::pair<int, Kind>> cells,
                 const std::string& end) {
    LevelGrid grid;
    for (const auto& [cell, kind] : cells) grid.place_kind(cell, kind);
    std::string text = level_code(grid, label);
    // The text from level_code ends its lines with CR LF. The search resumes after the replacement
    // and not at it: when `end` is itself CR LF, searching again from `at` would find the same
    // pair forever.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + end.size())) {
        text.replace(at, 2, end);
    }
    return text;
}

// A small game: code and data around three levels, the second labelled with a ":".
QByteArray game(const std::string& end) {
    // The lines here fix the line numbers the tests expect. Six lines come before LEVEL_1, so its
    // 60 lines are 7 to 66; 67 is empty, 68 is the comment, LEVEL_2 takes 69 to 128, `table` is
    // 129 and LEVEL_3 starts at 130. A line added or dropped here shifts those numbers.
    return QByteArray::fromStdString(
        "; a small game" + end + "segment CODE_SEG" + end + "start:\tmov si, LEVEL_1" + end +
        "\tret" + end + "hero:\tdb 1,2,3,4,5,6,7,8" + end + "segment LEVEL_SEG" + end +
        code("LEVEL_1", {{1, Kind::Apple}}, end) + end + "; room two" + end +
        code("LEVEL_2:", {{2, Kind::Mine}}, end) + "table:\tdb 9,9,9" + end +
        code("LEVEL_3", {{3, Kind::Stone}}, end));
}

// Whether nasm assembles `bytes`.
bool assembles(const QByteArray& bytes) {
    const common::testing::TestFolder dir;
    dir.write(QStringLiteral("game.asm"), bytes);
    QProcess nasm;
    nasm.start(QStringLiteral("nasm"),
               {QStringLiteral("-f"), QStringLiteral("bin"), QStringLiteral("-o"),
                dir.path(QStringLiteral("g")), dir.path(QStringLiteral("game.asm"))});
    // waitForFinished also returns false when nasm cannot be started or is still running after 30
    // seconds, so a machine without nasm on its path fails the tests that call this.
    return nasm.waitForFinished(30000) && nasm.exitCode() == 0;
}

// The bytes of `text` outside the lines [first, first + count).
std::string outside(const QByteArray& bytes, int first, int count) {
    const std::string text = bytes.toStdString();
    return common::replace_lines(text, static_cast<std::size_t>(first - 1),
                                 static_cast<std::size_t>(count), "");
}

TEST(SourceFormat, ReadsEveryLevelWithItsLines) {
    const SourceFormat format;
    const QByteArray bytes = game("\n");
    ASSERT_TRUE(format.claims(QStringLiteral("game.asm"), bytes));
    // Data lines alone do not make a file a level source: three db values are turned down.
    EXPECT_FALSE(format.claims(QStringLiteral("x.inc"), QByteArray("\tdb 1,2,3\n")));
    const LevelsRead read = format.read(QStringLiteral("game.asm"), bytes);
    // The `hero` and `table` data are db lines too, so a count of three also shows that neither
    // was read as a level.
    ASSERT_EQ(read.levels.size(), 3u);
    EXPECT_TRUE(read.writes_back);
    EXPECT_EQ(read.levels[0].label, QStringLiteral("LEVEL_1"));
    EXPECT_EQ(read.levels[0].lines, (LineRange{7, 60}));
    // The label is read without the ":" that the source has after it.
    EXPECT_EQ(read.levels[1].label, QStringLiteral("LEVEL_2"));
    EXPECT_EQ(read.levels[1].lines, (LineRange{69, 60}));
    EXPECT_EQ(read.levels[2].lines.first, 130);
    EXPECT_EQ(read.levels[1].grid.cell_kind(2), Kind::Mine);
    EXPECT_EQ(read.levels[2].grid.cell_kind(3), Kind::Stone);
    EXPECT_TRUE(read.levels[1].diagnostics.empty());
}

TEST(SourceFormat, WritesOnlyTheChangedBlockInTheFilesLineEnds) {
    for (const std::string end : {"\n", "\r\n"}) {
        SCOPED_TRACE(end.size() == 1 ? "LF" : "CR LF");
        const SourceFormat format;
        const QByteArray bytes = game(end);
        LevelsRead read = format.read(QStringLiteral("game.asm"), bytes);
        ASSERT_EQ(read.levels.size(), 3u);
        // Levels handed back as they were read must give the same bytes, which also covers the
        // code, comments and data between the blocks.
        EXPECT_EQ(format.write(QStringLiteral("game.asm"), bytes, read.levels).bytes, bytes)
            << "nothing changed";

        read.levels[1].grid.place_kind(1160, Kind::Apple);
        read.levels[0].as_read = true;  // what the document marks: its bytes are kept unread
        const LevelsWritten result = format.write(QStringLiteral("game.asm"), bytes, read.levels);
        const QByteArray written = result.bytes;
        const LineRange lines = read.levels[1].lines;
        // One range serves both texts because the rewritten block still has 60 lines; a block of
        // another length would leave different lines outside the range.
        EXPECT_EQ(outside(written, lines.first, lines.count),
                  outside(bytes, lines.first, lines.count));
        // In the LF pass both counts are 0, so a CR LF left over from the writer's own form would
        // show here.
        EXPECT_EQ(written.count('\r'), bytes.count('\r'));  // the file's own line ends
        const LevelsRead again = format.read(QStringLiteral("game.asm"), written);
        ASSERT_EQ(again.levels.size(), 3u);
        EXPECT_EQ(again.levels[1].grid.cell_kind(1160), Kind::Apple);
        ASSERT_EQ(result.lines.size(), 3u);
        // The lines reported by the write must be those a fresh read finds, since a later write
        // locates the blocks by them.
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(result.lines[i], again.levels[i].lines) << "level " << i;
        }
        EXPECT_TRUE(written.contains("LEVEL_2:\t\tDB")) << "the label keeps its colon";
        // The source is assembled before the result, so that a failure on the second alone points
        // to the write.
        EXPECT_TRUE(assembles(bytes));
        EXPECT_TRUE(assembles(written));
    }
}

TEST(SourceFormat, NewLevelGoesAfterTheLevelBeforeIt) {
    const SourceFormat format;
    const QByteArray bytes = game("\n");
    LevelsRead read = format.read(QStringLiteral("game.asm"), bytes);
    Level added;
    added.label = QStringLiteral("LEVEL_4");
    added.lines = {};  // no block holds it yet
    added.grid.place_kind(7, Kind::Mine);
    // Placed between LEVEL_1 and LEVEL_2, so the list has the same order as the blocks will have,
    // and the loop below can compare by index.
    read.levels.insert(read.levels.begin() + 1, std::move(added));
    const LevelsWritten result = format.write(QStringLiteral("game.asm"), bytes, read.levels);
    const QByteArray written = result.bytes;
    const LevelsRead again = format.read(QStringLiteral("game.asm"), written);
    ASSERT_EQ(again.levels.size(), 4u);
    ASSERT_EQ(result.lines.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(result.lines[i], again.levels[i].lines) << "level " << i;
    }
    EXPECT_EQ(again.levels[1].label, QStringLiteral("LEVEL_4"));
    EXPECT_EQ(again.levels[1].lines.first, 7 + 60 + 1);  // after LEVEL_1 and one empty line
    EXPECT_EQ(again.levels[1].grid.cell_kind(7), Kind::Mine);
    EXPECT_EQ(again.levels[2].label, QStringLiteral("LEVEL_2"));
    EXPECT_TRUE(assembles(written));
}

// Levels in another order than their blocks, as after another program moved the blocks: each
// changed block is written in its place, a new level after the block of the level before it,
// and every level is told the lines it takes now.
TEST(SourceFormat, LevelsInAnotherOrderThanTheirBlocks) {
    const SourceFormat format;
    const QByteArray bytes = game("\r\n");
    LevelsRead read = format.read(QStringLiteral("game.asm"), bytes);
    ASSERT_EQ(read.levels.size(), 3u);
    // The order handed to the write is LEVEL_3, LEVEL_4, LEVEL_1, LEVEL_2, while the blocks stand
    // as 1, 2, 3. LEVEL_4 has no block and follows LEVEL_3 in the list, so it belongs after the
    // block of LEVEL_3, at the end of the file.
    std::vector<Level> levels;
    levels.push_back(std::move(read.levels[2]));
    levels.back().grid.place_kind(500, Kind::Apple);
    Level added;
    added.label = QStringLiteral("LEVEL_4");
    added.lines = {};
    added.grid.place_kind(9, Kind::Mine);
    levels.push_back(std::move(added));
    levels.push_back(std::move(read.levels[0]));
    // LEVEL_1 is the one level passed as unchanged; LEVEL_3 and LEVEL_2 each get a new cell and so
    // must be rewritten in place.
    levels.back().as_read = true;
    levels.push_back(std::move(read.levels[1]));
    levels.back().grid.place_kind(600, Kind::Stone);

    const LevelsWritten result = format.write(QStringLiteral("game.asm"), bytes, levels);
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    const LevelsRead again = format.read(QStringLiteral("game.asm"), result.bytes);
    ASSERT_EQ(again.levels.size(), 4u);
    const std::vector<QString> order = {QStringLiteral("LEVEL_1"), QStringLiteral("LEVEL_2"),
                                        QStringLiteral("LEVEL_3"), QStringLiteral("LEVEL_4")};
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(again.levels[i].label, order[i]) << "block " << i;
    }
    ASSERT_EQ(result.lines.size(), levels.size());
    // `result.lines` follows the order of `levels`, but `again.levels` follows the file, so the
    // two are matched by label: result.lines[0] is for LEVEL_3, which is again.levels[2].
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto found = std::find_if(again.levels.begin(), again.levels.end(),
                                        [&](const Level& l) { return l.label == levels[i].label; });
        // This must stop the test on a missing label, because `found` is dereferenced below.
        ASSERT_NE(found, again.levels.end());
        SCOPED_TRACE(levels[i].label.toStdString());
        EXPECT_EQ(result.lines[i], found->lines);
        EXPECT_EQ(field_of(found->grid), field_of(levels[i].grid));
    }
    // The colon makes the search stop at the label of the block itself. LEVEL_1 is the one block
    // before it and is unchanged, so all bytes up to here must match.
    const qsizetype kept = bytes.indexOf("LEVEL_2:");
    EXPECT_EQ(result.bytes.left(kept), bytes.left(kept)) << "the bytes before LEVEL_2 are kept";
    EXPECT_TRUE(assembles(result.bytes));
}

TEST(SourceFormat, BlockWithErrorsIsWrittenInTheWritersForm) {
    const SourceFormat format;
    std::string text = code("LEVEL_1", {{1, Kind::Apple}}, "\n");
    text = common::replace_lines(text, 3, 1, "\t\tDB\t0,0,0,0");  // four values
    const QByteArray bytes = QByteArray::fromStdString(text);
    const LevelsRead read = format.read(QStringLiteral("l.inc"), bytes);
    ASSERT_EQ(read.levels.size(), 1u);
    ASSERT_TRUE(read.levels[0].has_errors());
    EXPECT_EQ(read.levels[0].diagnostics.front().line, 4u);
    // No cell is edited between the read and the write. Unlike a block that read cleanly, one with
    // errors is not kept byte for byte: it is written anew from its grid, so the short row is gone
    // when the result is read.
    const QByteArray written = format.write(QStringLiteral("game.asm"), bytes, read.levels).bytes;
    EXPECT_FALSE(format.read(QStringLiteral("l.inc"), written).levels[0].has_errors());
}

TEST(NextFreeLabel, FollowsTheLabelsPattern) {
    // The number in the label goes up by one until the label is not in `taken`: LEVEL_8 gives
    // LEVEL_10 when LEVEL_9 is taken. Leading zeros keep their width (L07, L08), the number may
    // grow a digit (9 to 10), text after it stays (room3b, room4b), and a label without a number
    // starts at 2.
    const struct {
        const char* label;
        std::vector<QString> taken;
        const char* next;
    } rows[] = {
        {"LEVEL_8", {}, "LEVEL_9"},
        {"LEVEL_9", {}, "LEVEL_10"},
        {"LEVEL_8", {QStringLiteral("LEVEL_9")}, "LEVEL_10"},
        {"L07", {}, "L08"},
        {"room3b", {}, "room4b"},
        {"LEVEL_", {}, "LEVEL_2"},
        {"LEVEL_", {QStringLiteral("LEVEL_2")}, "LEVEL_3"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(next_free_label(QString::fromLatin1(row.label), row.taken),
                  QString::fromLatin1(row.next));
    }
}

}  // namespace
}  // namespace mazeplot
