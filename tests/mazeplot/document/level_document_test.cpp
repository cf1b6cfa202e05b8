// The level document without a window: level code files read and written back, saves that
// make the file the document's, unsaved work, changes on disk, and the kept levels.
#include "level_document.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <string>

#include "kept_levels.h"
#include "level_code_writer.h"
#include "level_file.h"
#include "sync_hook.h"
#include "test_folder.h"

namespace mazeplot {
namespace {

QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void put_bytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The code of a field with an apple in cell 1 and a stone in cell 40, under `label`.
QByteArray sample_code(const std::string& label) {
    LevelGrid grid;
    grid.place_kind(1, Kind::Apple);
    grid.place_kind(40, Kind::Stone);
    return QByteArray::fromStdString(level_code(grid, label));
}

TEST(LevelCodeFormat, ReadsOneLevelAndWritesBackOnlyItsOwnCode) {
    const QByteArray code = sample_code("Cave");
    struct Row {
        const char* name;
        QByteArray bytes;
        bool writes_back;
    };
    const Row rows[] = {
        {"the editor's own code", code, true},
        {"two levels", code + code, false},
        {"source after the level", code + "; the next segment\r\n", false},
        {"line feeds only", QByteArray(code).replace("\r\n", "\n"), false},
        {"code without its closing line", code.left(code.size() - 76), false},
    };
    const LevelCodeFormat format;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const LevelsRead read = format.read(QStringLiteral("x.inc"), row.bytes);
        ASSERT_TRUE(read.error.isEmpty());
        ASSERT_EQ(read.levels.size(), 1u);
        EXPECT_EQ(read.writes_back, row.writes_back);
        EXPECT_EQ(read.levels[0].label, QStringLiteral("Cave"));
        EXPECT_EQ(read.levels[0].grid.cell_kind(1), Kind::Apple);
        EXPECT_EQ(read.levels[0].grid.cell_kind(40), Kind::Stone);
        const LevelsWritten written = format.write(QStringLiteral("x.inc"), row.bytes, read.levels);
        ASSERT_TRUE(written.error.isEmpty());
        EXPECT_EQ(written.bytes, code);
    }
}

TEST(LevelCodeFormat, EmptyFileHoldsNoLevel) {
    const LevelsRead read = LevelCodeFormat().read(QStringLiteral("x.inc"), QByteArray());
    EXPECT_TRUE(read.error.isEmpty());
    EXPECT_TRUE(read.levels.empty());
    EXPECT_FALSE(read.writes_back);
}

TEST(LevelFileName, LabelAndSuffixWithoutFolders) {
    EXPECT_EQ(level_file_name(QStringLiteral("LEVEL_3")), QStringLiteral("LEVEL_3.inc"));
    EXPECT_EQ(level_file_name(QStringLiteral("a/b")), QStringLiteral("a_b.inc"));
    EXPECT_EQ(level_file_name(QString()), QStringLiteral(".inc"));
}

class DocumentFiles : public ::testing::Test {
  protected:
    QString path(const char* name) const { return dir.path(QString::fromLatin1(name)); }
    // Writes `bytes` to game.asm and opens that file in `document`.
    void open_game(LevelDocument& document, const QByteArray& bytes) const {
        put_bytes(path("game.asm"), bytes);
        OpenedFile opened = LevelDocument::read_file(path("game.asm"));
        ASSERT_TRUE(opened.ok()) << opened.error.toStdString();
        document.open_file(std::move(opened));
    }
    common::testing::TestFolder dir;
};

TEST_F(DocumentFiles, ReadingLeavesTheDocumentAlone) {
    put_bytes(path("cave.inc"), sample_code("Cave"));
    LevelDocument document;
    const OpenedFile opened = LevelDocument::read_file(path("cave.inc"));
    ASSERT_TRUE(opened.ok()) << opened.error.toStdString();
    EXPECT_EQ(opened.file.path, path("cave.inc"));
    EXPECT_TRUE(opened.file.writes_back);
    EXPECT_EQ(opened.file.saved_code, std::vector<std::string>{sample_code("Cave").toStdString()});
    EXPECT_EQ(document.label(), QStringLiteral("LEVEL_"));
    EXPECT_EQ(document.grid().cell_kind(1), Kind::Empty);
    EXPECT_TRUE(document.file().path.isEmpty());
}

TEST_F(DocumentFiles, UnreadableFileIsAMessageNamingIt) {
    const OpenedFile missing = LevelDocument::read_file(path("missing.inc"));
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error.contains(QDir::toNativeSeparators(path("missing.inc"))))
        << missing.error.toStdString();
    ASSERT_TRUE(QDir().mkpath(path("folder.inc")));
    EXPECT_FALSE(LevelDocument::read_file(path("folder.inc")).ok());
}

TEST_F(DocumentFiles, UnsavedWorkFollowsTheFileAndTheLabel) {
    LevelDocument document;
    EXPECT_FALSE(document.has_unsaved_work());
    document.place_kind(5, Kind::Mine);
    EXPECT_TRUE(document.has_unsaved_work());
    document.place_kind(5, Kind::Empty);
    EXPECT_FALSE(document.has_unsaved_work());
    document.set_label(QStringLiteral("Cave"));
    EXPECT_TRUE(document.has_unsaved_work());
    ASSERT_TRUE(document.save(path("cave.inc")).isEmpty());
    EXPECT_FALSE(document.has_unsaved_work());
    EXPECT_EQ(document.file().path, path("cave.inc"));
    EXPECT_EQ(file_bytes(path("cave.inc")).toStdString(), document.level_code());
    EXPECT_EQ(document.save_in_place(), LevelDocument::InPlace::Yes);
}

TEST_F(DocumentFiles, SaveInPlaceOnlyForItsOwnUnchangedCode) {
    LevelDocument document;
    EXPECT_EQ(document.save_in_place(), LevelDocument::InPlace::NoFile);

    // Text that holds no level block is read as a paste and cannot be written back.
    put_bytes(path("paste.inc"), QByteArray("LEVEL_7 1 0 1 and some words\n"));
    OpenedFile paste = LevelDocument::read_file(path("paste.inc"));
    ASSERT_TRUE(paste.ok());
    document.set_file(paste.file);
    EXPECT_EQ(document.save_in_place(), LevelDocument::InPlace::HoldsMore);
    // Level blocks are written back in place, however many the file holds.
    put_bytes(path("two.inc"), sample_code("A") + sample_code("B"));
    OpenedFile two = LevelDocument::read_file(path("two.inc"));
    ASSERT_TRUE(two.ok());
    EXPECT_EQ(two.levels.size(), 2u);
    document.set_file(two.file);
    EXPECT_EQ(document.save_in_place(), LevelDocument::InPlace::Yes);

    ASSERT_TRUE(document.save(path("own.inc")).isEmpty());
    EXPECT_EQ(document.save_in_place(), LevelDocument::InPlace::Yes);
    put_bytes(path("own.inc"), sample_code("Other"));
    EXPECT_TRUE(document.file_changed_on_disk());
    EXPECT_EQ(document.save_in_place(), LevelDocument::InPlace::ChangedOnDisk);
    // A file that is gone has nothing to lose.
    ASSERT_TRUE(QFile::remove(path("own.inc")));
    EXPECT_EQ(document.save_in_place(), LevelDocument::InPlace::Yes);
}

TEST_F(DocumentFiles, FailedSaveKeepsTheFileAsItWas) {
    LevelDocument document;
    ASSERT_TRUE(document.save(path("first.inc")).isEmpty());
    document.place_kind(3, Kind::Apple);
    const QString error = document.save(path("no-such-folder/level.inc"));
    EXPECT_TRUE(
        error.startsWith(QStringLiteral("Cannot save the level file \"%1\": ")
                             .arg(QDir::toNativeSeparators(path("no-such-folder/level.inc")))))
        << error.toStdString();
    EXPECT_EQ(document.file().path, path("first.inc"));
    EXPECT_TRUE(document.has_unsaved_work());
}

// A save that would make the file larger than an open reads is refused, the file and the
// document as they were; one that fills the file to the very bound is written and opens again.
TEST_F(DocumentFiles, SaveBeyondWhatAnOpenReadsIsRefused) {
    const QByteArray code = sample_code("LEVEL_1");
    // The level added after LEVEL_1 comes with the empty line before it.
    const qsizetype added = 2 + static_cast<qsizetype>(level_code(LevelGrid(), "LEVEL_2").size());
    for (const qsizetype over : {qsizetype{0}, qsizetype{1}}) {
        SCOPED_TRACE(over == 0 ? "fills the bound" : "one byte over");
        // A comment line fills the source up to what the added level leaves.
        const qsizetype filler = kLevelFileLimit + over - added - code.size() - 3;
        const QByteArray source = code + ";" + QByteArray(filler, 'x') + "\r\n";
        LevelDocument document;
        ASSERT_NO_FATAL_FAILURE(open_game(document, source));
        document.add_level_after_current(QStringLiteral("LEVEL_2"));
        const QString error = document.save(path("game.asm"));
        if (over == 0) {
            ASSERT_TRUE(error.isEmpty()) << error.toStdString();
            const OpenedFile again = LevelDocument::read_file(path("game.asm"));
            ASSERT_TRUE(again.ok()) << again.error.toStdString();
            EXPECT_EQ(again.file.bytes.size(), kLevelFileLimit);
            EXPECT_EQ(again.levels.size(), 2u);
            continue;
        }
        EXPECT_EQ(error.toStdString(),
                  QStringLiteral("Cannot save the level file \"%1\": it would hold 16777217 "
                                 "bytes, more than the 16 MB a level file may hold, and could "
                                 "not be opened again; the file is as it was.")
                      .arg(QDir::toNativeSeparators(path("game.asm")))
                      .toStdString());
        EXPECT_EQ(file_bytes(path("game.asm")), source);
        EXPECT_TRUE(document.has_unsaved_work());
        EXPECT_EQ(document.file().bytes, source);
        // The same when another program changed the file meanwhile.
        put_bytes(path("game.asm"), QByteArray(source).replace(";x", ";y"));
        ASSERT_EQ(document.save_in_place(), LevelDocument::InPlace::ChangedOnDisk);
        EXPECT_TRUE(document.save_into_changed_file().contains(QStringLiteral("16777217 bytes")));
        EXPECT_EQ(file_bytes(path("game.asm")), QByteArray(source).replace(";x", ";y"));
    }
}

// Another program moved the blocks of a source while a level was added here: the save into
// the changed file and the saves after it find every block where it now stands, so each label
// keeps one block.
TEST_F(DocumentFiles, BlocksMovedByAnotherProgramKeepOneBlockEach) {
    const QByteArray head = "segment LEVEL_SEG\r\n";
    const QByteArray a = sample_code("LEVEL_1");
    const QByteArray b = sample_code("LEVEL_2");
    const QByteArray c = sample_code("LEVEL_3");
    LevelDocument document;
    ASSERT_NO_FATAL_FAILURE(open_game(document, head + a + "\r\n" + b + "\r\n" + c));
    ASSERT_EQ(document.level_count(), 3);
    EXPECT_FALSE(document.has_unsaved_work());
    document.add_level_after_current(QStringLiteral("LEVEL_4"));
    document.place_kind(9, Kind::Mine);

    put_bytes(path("game.asm"), head + b + "\r\n" + a + "\r\n" + c);
    ASSERT_EQ(document.save_in_place(), LevelDocument::InPlace::ChangedOnDisk);
    ASSERT_TRUE(document.save_into_changed_file().isEmpty());
    EXPECT_FALSE(document.has_unsaved_work());
    document.set_current_level(2);
    ASSERT_EQ(document.label(), QStringLiteral("LEVEL_2"));
    document.place_kind(700, Kind::Apple);
    ASSERT_EQ(document.save_in_place(), LevelDocument::InPlace::Yes);
    ASSERT_TRUE(document.save(path("game.asm")).isEmpty());

    const OpenedFile after = LevelDocument::read_file(path("game.asm"));
    ASSERT_TRUE(after.ok());
    std::vector<QString> labels;
    for (const Level& level : after.levels) labels.push_back(level.label);
    EXPECT_EQ(labels, (std::vector<QString>{QStringLiteral("LEVEL_2"), QStringLiteral("LEVEL_1"),
                                            QStringLiteral("LEVEL_4"), QStringLiteral("LEVEL_3")}));
    ASSERT_EQ(after.levels.size(), 4u);
    EXPECT_EQ(after.levels[0].grid.cell_kind(700), Kind::Apple);
    EXPECT_EQ(after.levels[2].grid.cell_kind(9), Kind::Mine);
    EXPECT_EQ(after.file.bytes.left(head.size()), head);
    EXPECT_TRUE(after.file.bytes.endsWith(c));
}

// The code of a field with one cell of `kind` at `cell`, under `label`.
QByteArray one_cell_code(const std::string& label, int cell, Kind kind) {
    LevelGrid grid;
    grid.place_kind(cell, kind);
    return QByteArray::fromStdString(level_code(grid, label));
}

// A level added between others: it alone is unsaved work, and the levels after it are still
// compared with what the file holds of them, so that a save into the file that another program
// changed keeps that program's change to them.
TEST_F(DocumentFiles, LevelAddedBetweenOthersIsTheOnlyUnsavedOne) {
    const QByteArray head = "segment LEVEL_SEG\r\n";
    const QByteArray a = sample_code("LEVEL_1");
    const QByteArray b = sample_code("LEVEL_2");
    LevelDocument document;
    ASSERT_NO_FATAL_FAILURE(
        open_game(document, head + a + "\r\n" + b + "\r\n" + sample_code("LEVEL_3")));
    document.add_level_after_current(QStringLiteral("LEVEL_4"));
    EXPECT_TRUE(document.has_unsaved_work());
    EXPECT_EQ(document.unsaved_code(), level_code(LevelGrid(), "LEVEL_4"));

    const QByteArray theirs = one_cell_code("LEVEL_3", 700, Kind::Mine);
    put_bytes(path("game.asm"), head + a + "\r\n" + b + "\r\n" + theirs);
    ASSERT_TRUE(document.save_into_changed_file().isEmpty());
    const OpenedFile after = LevelDocument::read_file(path("game.asm"));
    ASSERT_TRUE(after.ok());
    ASSERT_EQ(after.levels.size(), 4u);
    EXPECT_EQ(after.levels[1].label, QStringLiteral("LEVEL_4"));
    EXPECT_EQ(after.levels[3].label, QStringLiteral("LEVEL_3"));
    EXPECT_EQ(after.levels[3].grid.cell_kind(700), Kind::Mine) << "the other program's change";
    EXPECT_TRUE(after.file.bytes.endsWith(theirs));
    EXPECT_FALSE(document.has_unsaved_work());
}

// Levels saved into the file after another program changed it, each found by the label the file
// held for it: a level renamed here takes the place of its own block, which does not stay
// beside it; a level added here with the label of a later level goes after the level before it,
// and the later level keeps its block with the other program's change.
TEST_F(DocumentFiles, LevelsFoundByTheLabelTheFileHeldForThem) {
    const QByteArray a = sample_code("LEVEL_1");
    const QByteArray b = sample_code("LEVEL_2");
    const QByteArray theirs = one_cell_code("LEVEL_2", 700, Kind::Mine);
    for (const bool added : {false, true}) {
        SCOPED_TRACE(added ? "a level added with a label in use" : "a level renamed");
        LevelDocument document;
        ASSERT_NO_FATAL_FAILURE(open_game(document, a + "\r\n" + b));
        if (added) document.add_level_after_current(QStringLiteral("LEVEL_4"));
        document.set_label(added ? QStringLiteral("LEVEL_2") : QStringLiteral("LEVEL_9"));
        document.place_kind(300, Kind::Apple);
        const std::string ours = document.level_code();
        put_bytes(path("game.asm"), "; edited elsewhere\r\n" + a + "\r\n" + theirs);
        ASSERT_TRUE(document.save_into_changed_file().isEmpty());
        EXPECT_EQ(file_bytes(path("game.asm")).toStdString(),
                  "; edited elsewhere\r\n" +
                      (added ? a.toStdString() + "\r\n" + ours + "\r\n" + theirs.toStdString()
                             : ours + "\r\n" + theirs.toStdString()));
        EXPECT_EQ(document.levels().back().grid.cell_kind(700), Kind::Mine);
        EXPECT_FALSE(document.has_unsaved_work());
    }
}

// A source of three levels opened here, with LEVEL_2 or LEVEL_3 changed, while another program
// removed or renamed LEVEL_3's block: the save writes only the levels changed here. One not
// changed here leaves the document with its block; one changed here is asked about, and
// written back after the level before it only on Yes.
TEST_F(DocumentFiles, BlockRemovedByAnotherProgramIsNotBroughtBack) {
    const QByteArray head = "segment LEVEL_SEG\r\n";
    const QByteArray a = sample_code("LEVEL_1");
    const QByteArray b = sample_code("LEVEL_2");
    const QByteArray c = sample_code("LEVEL_3");
    const QByteArray renamed = sample_code("LEVEL_9");
    const struct {
        const char* name;
        int changed;         // the level changed here
        QByteArray theirs;   // what the other program left in the file
        const char* answer;  // what the question is answered, "" when none may be asked
        QStringList labels;  // the document's levels after the save
        QByteArray after;    // the file after the save, with `ours` in place of "@"
    } rows[] = {
        {"unchanged level removed",
         1,
         head + a + "\r\n" + b,
         "",
         {"LEVEL_1", "LEVEL_2"},
         head + a + "\r\n@"},
        {"unchanged level renamed",
         1,
         head + a + "\r\n" + b + "\r\n" + renamed,
         "",
         {"LEVEL_1", "LEVEL_2"},
         head + a + "\r\n@\r\n" + renamed},
        {"changed level removed, Yes",
         2,
         head + a + "\r\n" + b,
         "Yes",
         {"LEVEL_1", "LEVEL_2", "LEVEL_3"},
         head + a + "\r\n" + b + "\r\n@"},
        {"changed level removed, No",
         2,
         head + a + "\r\n" + b,
         "No",
         {"LEVEL_1", "LEVEL_2", "LEVEL_3"},
         head + a + "\r\n" + b},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LevelDocument document;
        ASSERT_NO_FATAL_FAILURE(open_game(document, head + a + "\r\n" + b + "\r\n" + c));
        document.set_current_level(row.changed);
        document.place_kind(300, Kind::Apple);
        const QByteArray ours = QByteArray::fromStdString(document.level_code());
        std::vector<int> removed;
        QObject::connect(&document, &LevelDocument::levelRemoved,
                         [&](int index) { removed.push_back(index); });
        put_bytes(path("game.asm"), row.theirs);

        QStringList questions;
        const QString error = document.save_into_changed_file([&](const QString& question) {
            questions.append(question);
            return QString::fromLatin1(row.answer) == QStringLiteral("Yes");
        });
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(file_bytes(path("game.asm")), QByteArray(row.after).replace("@", ours));
        QStringList labels;
        for (const Level& level : document.levels()) labels.append(level.label);
        EXPECT_EQ(labels, row.labels);
        EXPECT_EQ(removed, row.labels.size() == 2 ? std::vector<int>{2} : std::vector<int>{});
        if (QByteArray(row.answer).isEmpty()) {
            EXPECT_TRUE(questions.isEmpty()) << questions.join("|").toStdString();
        } else {
            ASSERT_EQ(questions.size(), 1);
            EXPECT_EQ(questions[0].toStdString(),
                      QStringLiteral("%1 no longer holds the block of \"LEVEL_3\", changed here: "
                                     "another program removed it or gave it another label. Write "
                                     "the level back into it, after the level before it?\r\nNo "
                                     "writes nothing into it, so that the levels can go to "
                                     "another file.")
                          .arg(QDir::toNativeSeparators(path("game.asm")))
                          .toStdString());
        }
        const bool declined = QByteArray(row.answer) == "No";
        EXPECT_EQ(document.has_unsaved_work(), declined);
        EXPECT_EQ(document.save_in_place(),
                  declined ? LevelDocument::InPlace::ChangedOnDisk : LevelDocument::InPlace::Yes);
        // The level being edited is still the one changed here.
        EXPECT_EQ(document.level_code(), ours.toStdString());
    }
}

// The level being edited was the one whose block went: the one after it, or at the end the one
// before, is current, and the field shown follows.
TEST_F(DocumentFiles, RemovedCurrentLevelGivesWayToItsNeighbour) {
    const QByteArray a = one_cell_code("LEVEL_1", 1, Kind::Apple);
    const QByteArray b = one_cell_code("LEVEL_2", 2, Kind::Mine);
    const QByteArray c = one_cell_code("LEVEL_3", 3, Kind::Stone);
    const struct {
        const char* name;
        int current;
        QByteArray theirs;
        int now_current;
        Kind cell_after;  // what the current level holds in cells 1 to 3
        int cell;
    } rows[] = {
        {"middle one removed", 1, a + "\r\n" + c, 1, Kind::Stone, 3},
        {"last one removed", 2, a + "\r\n" + b, 1, Kind::Mine, 2},
        {"one before it removed", 2, b + "\r\n" + c, 1, Kind::Stone, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LevelDocument document;
        ASSERT_NO_FATAL_FAILURE(open_game(document, a + "\r\n" + b + "\r\n" + c));
        document.set_current_level(row.current);
        std::vector<int> current;
        QObject::connect(&document, &LevelDocument::currentLevelChanged,
                         [&](int index) { current.push_back(index); });
        put_bytes(path("game.asm"), row.theirs);
        ASSERT_TRUE(document.save_into_changed_file().isEmpty());
        ASSERT_EQ(document.level_count(), 2);
        EXPECT_EQ(document.current_level(), row.now_current);
        ASSERT_FALSE(current.empty());
        EXPECT_EQ(current.back(), row.now_current);
        EXPECT_EQ(document.grid().cell_kind(row.cell), row.cell_after);
        EXPECT_EQ(file_bytes(path("game.asm")), row.theirs);
    }
}

// A file that another program emptied, or left without any level block, has no place for the
// levels changed here: nothing is written, and the message says what happened.
TEST_F(DocumentFiles, FileLeftWithoutBlocksIsNotWritten) {
    const QByteArray source =
        sample_code("LEVEL_1") + "\r\n" + sample_code("LEVEL_2") + "\r\n" + sample_code("LEVEL_3");
    const struct {
        const char* name;
        QByteArray theirs;
        const char* what;
    } rows[] = {
        {"emptied", "", "another program emptied it"},
        {"other text", "; notes\r\nLEVEL_1 1 0 1\r\n", "another program left no level block in it"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LevelDocument document;
        ASSERT_NO_FATAL_FAILURE(open_game(document, source));
        document.set_current_level(1);
        document.place_kind(300, Kind::Apple);
        put_bytes(path("game.asm"), row.theirs);
        EXPECT_EQ(document.save_into_changed_file().toStdString(),
                  QStringLiteral("Cannot save the level file \"%1\": %2 since it was opened, so "
                                 "the levels changed here have no place in it; nothing was "
                                 "written. Ctrl+Shift+S saves them to another file.")
                      .arg(QDir::toNativeSeparators(path("game.asm")), row.what)
                      .toStdString());
        EXPECT_EQ(file_bytes(path("game.asm")), row.theirs);
        EXPECT_EQ(document.level_count(), 3);
        EXPECT_TRUE(document.has_unsaved_work());
    }
}

// What another program writes into the file while a save makes and writes its text stays: the
// save is refused, for a save of the document's own file and for one into a changed file.
TEST_F(DocumentFiles, FileWrittenByAnotherProgramDuringTheSaveIsKept) {
    const QByteArray source = sample_code("LEVEL_1") + "\r\n" + sample_code("LEVEL_2");
    for (const bool into_changed : {false, true}) {
        SCOPED_TRACE(into_changed ? "into a changed file" : "own file");
        LevelDocument document;
        ASSERT_NO_FATAL_FAILURE(open_game(document, source));
        document.set_current_level(1);
        document.place_kind(300, Kind::Apple);
        QString error;
        {
            const common::testing::DuringSync appends([this](int) {
                QFile file(path("game.asm"));
                if (file.open(QIODevice::Append)) file.write("; notes\r\n");
            });
            error =
                into_changed ? document.save_into_changed_file() : document.save(path("game.asm"));
        }
        EXPECT_EQ(error.toStdString(),
                  QStringLiteral("Cannot save the level file \"%1\": another program changed it "
                                 "while it was being saved; nothing was written.")
                      .arg(QDir::toNativeSeparators(path("game.asm")))
                      .toStdString());
        EXPECT_EQ(file_bytes(path("game.asm")), source + "; notes\r\n");
        EXPECT_TRUE(document.has_unsaved_work());
        EXPECT_EQ(dir.entries(), QStringList({"game.asm"}));
    }
}

// The question before a save into a changed file: a file of this one level's code is replaced;
// a file that holds more is told which levels are written into it.
TEST_F(DocumentFiles, ChangedOnDiskQuestionSaysWhatYesWrites) {
    const QString prefix = QStringLiteral("%1 was changed by another program since it was opened. ")
                               .arg(QDir::toNativeSeparators(path("game.asm")));
    const QString several = prefix + QStringLiteral(
                                         "Write into it the levels changed here, each in place of "
                                         "its own block, and keep everything else as the other "
                                         "program left it?\r\nChanged here: %1.");
    QByteArray many;
    for (int i = 1; i <= 12; ++i) many += sample_code("L" + std::to_string(i)) + "\r\n";
    const struct {
        const char* name;
        QByteArray bytes;
        std::vector<int> changed;
        QString question;
    } rows[] = {
        {"one level", sample_code("LEVEL_1"), {0}, prefix + "Replace it with this level?"},
        {"three levels, one changed",
         sample_code("LEVEL_1") + sample_code("LEVEL_2") + sample_code("LEVEL_3"),
         {1},
         several.arg("\"LEVEL_2\"")},
        {"three levels, none changed",
         sample_code("LEVEL_1") + sample_code("LEVEL_2") + sample_code("LEVEL_3"),
         {},
         several.arg("none")},
        {"twelve levels, all changed",
         many,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         several.arg("\"L1\", \"L2\", \"L3\", \"L4\", \"L5\", \"L6\", \"L7\", \"L8\", "
                     "\"L9\", \"L10\" and 2 more")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LevelDocument document;
        ASSERT_NO_FATAL_FAILURE(open_game(document, row.bytes));
        for (const int level : row.changed) {
            document.set_current_level(level);
            document.place_kind(300, Kind::Apple);
        }
        EXPECT_EQ(document.changed_on_disk_question().toStdString(), row.question.toStdString());
    }
}

// Two blocks of one label, and a level added before them: the first, made to hold what the
// second holds, is still a change that the save writes.
TEST_F(DocumentFiles, LevelAddedBeforeTwoBlocksOfOneLabel) {
    const QByteArray first = one_cell_code("LEVEL_2", 5, Kind::Apple);
    const QByteArray second = one_cell_code("LEVEL_2", 6, Kind::Mine);
    LevelDocument document;
    ASSERT_NO_FATAL_FAILURE(open_game(document, sample_code("LEVEL_1") + first + second));
    document.add_level_after_current(QStringLiteral("LEVEL_3"));
    document.set_current_level(2);
    document.place_kind(5, Kind::Empty);
    document.place_kind(6, Kind::Mine);
    EXPECT_EQ(document.unsaved_code(), level_code(LevelGrid(), "LEVEL_3") + second.toStdString());
    ASSERT_TRUE(document.save(path("game.asm")).isEmpty());
    const OpenedFile after = LevelDocument::read_file(path("game.asm"));
    ASSERT_TRUE(after.ok());
    ASSERT_EQ(after.levels.size(), 4u);
    EXPECT_EQ(after.levels[2].grid.cell_kind(5), Kind::Empty);
    EXPECT_EQ(after.levels[2].grid.cell_kind(6), Kind::Mine);
}

// Files whose line ends are mixed, where a line end written in the file's style would run into
// the one before or after it: each save tells every level the lines it takes, so the next save
// replaces each block in place and no label gets a second block.
TEST_F(DocumentFiles, MixedLineEndsKeepEveryBlockInPlaceFromSaveToSave) {
    // `code` with its line ends made `end`, the last one `last`.
    const auto ended = [](const QByteArray& code, const QByteArray& end, const QByteArray& last) {
        QByteArray text = code;
        text.replace("\r\n", end);
        text.chop(end.size());
        return text + last;
    };
    const struct {
        const char* name;
        QByteArray text;
        bool add_level;
    } rows[] = {
        // A level added after a block whose closing line ends with a lone CR, in a file of LF:
        // the empty line before it must stay a line.
        {"new level after a lone CR",
         "segment LEVEL_SEG\n" + ended(sample_code("LEVEL_1"), "\n", "\r") + "table:\tdb 1\n",
         true},
        // A block of a file of CR followed by an empty line that ends with an LF.
        {"changed block before a lone LF",
         "segment LEVEL_SEG\r" + ended(sample_code("LEVEL_1"), "\r", "\r") + "\n" +
             ended(sample_code("LEVEL_2"), "\r", "\r"),
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LevelDocument document;
        ASSERT_NO_FATAL_FAILURE(open_game(document, row.text));
        if (row.add_level) {
            document.add_level_after_current(QStringLiteral("LEVEL_2"));
        }
        document.place_kind(300, Kind::Apple);
        ASSERT_TRUE(document.save(path("game.asm")).isEmpty());
        // The level after the first changes now, at the lines it was told.
        document.set_current_level(1);
        document.place_kind(400, Kind::Stone);
        ASSERT_TRUE(document.save(path("game.asm")).isEmpty());

        const OpenedFile after = LevelDocument::read_file(path("game.asm"));
        ASSERT_TRUE(after.ok());
        ASSERT_EQ(after.levels.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(after.levels[i].label, document.levels()[i].label);
            EXPECT_EQ(after.levels[i].lines, document.levels()[i].lines);
            EXPECT_EQ(field_of(after.levels[i].grid), field_of(document.levels()[i].grid));
        }
        EXPECT_EQ(after.levels[1].grid.cell_kind(400), Kind::Stone);
    }
}

TEST(LevelDocument, StepsWriteCellsAndLabelBothWays) {
    LevelDocument document;
    int label_signals = 0;
    QObject::connect(&document, &LevelDocument::labelChanged, [&] { ++label_signals; });
    GridStep step({{7, Kind::Empty, Kind::Stone}, {8, Kind::Empty, Kind::Mine}});
    step.set_label("LEVEL_", "Cave");
    document.apply(step, true);
    EXPECT_EQ(document.grid().cell_kind(7), Kind::Stone);
    EXPECT_EQ(document.grid().cell_kind(8), Kind::Mine);
    EXPECT_EQ(document.label(), QStringLiteral("Cave"));
    document.apply(step, false);
    EXPECT_EQ(document.grid().cell_kind(7), Kind::Empty);
    EXPECT_EQ(document.grid().cell_kind(8), Kind::Empty);
    EXPECT_EQ(document.label(), QStringLiteral("LEVEL_"));
    EXPECT_EQ(label_signals, 2);
}

TEST(LevelDocument, LevelsReplacedAndChosen) {
    LevelDocument document;
    std::vector<int> current;
    std::vector<QString> labels;
    int cells = 0;
    QObject::connect(&document, &LevelDocument::currentLevelChanged,
                     [&](int index) { current.push_back(index); });
    QObject::connect(&document, &LevelDocument::labelChanged,
                     [&](const QString& label) { labels.push_back(label); });
    QObject::connect(&document, &LevelDocument::cellChanged, [&] { ++cells; });
    std::vector<Level> levels(3);
    for (int i = 0; i < 3; ++i) {
        levels[static_cast<std::size_t>(i)].label = QStringLiteral("L%1").arg(i);
    }
    document.replace_levels(std::move(levels));
    ASSERT_EQ(document.level_count(), 3);
    EXPECT_EQ(document.label(), QStringLiteral("L0"));
    document.set_current_level(2);
    document.set_current_level(2);  // already current: nothing said
    document.set_current_level(3);  // no such level
    document.set_current_level(-1);
    EXPECT_EQ(document.current_level(), 2);
    EXPECT_EQ(current, (std::vector<int>{0, 2}));
    EXPECT_EQ(labels, (std::vector<QString>{QStringLiteral("L0"), QStringLiteral("L2")}));
    // Writes to the current level's field are announced, and go to that level alone.
    document.place_kind(9, Kind::Stone);
    EXPECT_EQ(cells, 1);
    EXPECT_EQ(document.levels()[2].grid.cell_kind(9), Kind::Stone);
    EXPECT_EQ(document.levels()[0].grid.cell_kind(9), Kind::Empty);
    document.replace_levels({});
    EXPECT_EQ(document.level_count(), 3);
}

class Kept : public ::testing::Test {
  protected:
    QStringList kept_names() const {
        return QDir(dir.path()).entryList({QStringLiteral("kept-*.inc")}, QDir::Files, QDir::Name);
    }
    common::testing::TestFolder dir;
};

TEST_F(Kept, EveryEndKeepsItsOwnLevelBesideTheNewest) {
    const KeptLevels first(dir.path());
    const KeptLevels second(dir.path());
    ASSERT_TRUE(first.keep(sample_code("One").toStdString()).isEmpty());
    ASSERT_TRUE(second.keep(sample_code("Two").toStdString()).isEmpty());
    EXPECT_EQ(file_bytes(first.last_level_file()), sample_code("Two"));
    const QStringList names = kept_names();
    ASSERT_EQ(names.size(), 2);
    QList<QByteArray> contents;
    for (const QString& name : names) {
        contents.append(file_bytes(QDir(dir.path()).filePath(name)));
    }
    EXPECT_TRUE(contents.contains(sample_code("One")));
    EXPECT_TRUE(contents.contains(sample_code("Two")));
}

TEST_F(Kept, OnlyTheNewestStay) {
    const KeptLevels kept(dir.path());
    // Older kept levels, named as the editor names them, with an earlier time in the name.
    for (int n = 0; n < kKeptLevelLimit + 3; ++n) {
        put_bytes(
            QDir(dir.path())
                .filePath(
                    QStringLiteral("kept-20000101-0000%1-1.inc").arg(n, 2, 10, QLatin1Char('0'))),
            "old");
    }
    ASSERT_TRUE(kept.keep(sample_code("New").toStdString()).isEmpty());
    const QStringList names = kept_names();
    ASSERT_EQ(names.size(), kKeptLevelLimit);
    EXPECT_FALSE(names.contains(QStringLiteral("kept-20000101-000000-1.inc")));
    EXPECT_EQ(file_bytes(QDir(dir.path()).filePath(names.last())), sample_code("New"));
}

TEST_F(Kept, FolderThatIsAFileIsAMessage) {
    put_bytes(dir.path(QStringLiteral("data")), "a file where the folder would be");
    const KeptLevels kept(dir.path(QStringLiteral("data")));
    const QString error = kept.keep(sample_code("Lost").toStdString());
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot save the level file \"%1\": ")
                                     .arg(QDir::toNativeSeparators(kept.last_level_file()))))
        << error.toStdString();
}

TEST_F(Kept, RecoveryCopyIsWrittenAndRemoved) {
    const QString path = dir.path(QStringLiteral("recovery.inc"));
    std::optional<std::string> work = sample_code("Work").toStdString();
    {
        RecoveryCopy copy(path, [&] { return work; });
        copy.update_now();
        copy.finish();  // waits for the writer: the copy is gone again
        EXPECT_FALSE(QFile::exists(path));
    }
    {
        RecoveryCopy copy(path, [&] { return work; });
        copy.update_now();
    }  // the end waits for the write under way
    EXPECT_EQ(file_bytes(path), sample_code("Work"));
    ASSERT_TRUE(QFile::remove(path));
    {
        RecoveryCopy copy(path, [&] { return work; });
        copy.update_now();
        work.reset();  // the work was saved
        copy.update_now();
    }
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace mazeplot

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
