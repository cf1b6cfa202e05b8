// The editor document without a window: where the undo stacks stand says what is unsaved, the
// set of levels changes as undo steps, files opened and saved, and the unsaved work kept.
#include "editor_document.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QStringList>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "level_code_writer.h"
#include "test_folder.h"
#include "undo_commands.h"

// QString in a failed expectation, as text.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace mazeplot {
namespace {

QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void put_bytes(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
              static_cast<qint64>(bytes.size()));
}

// A field with one cell of `kind` at `cell` (none for 0), as level code under `label`.
std::string one_cell(const std::string& label, int cell, Kind kind) {
    LevelGrid grid;
    if (cell != 0) grid.place_kind(cell, kind);
    return level_code(grid, label);
}

// A small game's source: code and data around three levels.
struct GameSource {
    std::string head = "; a small game\r\nsegment LEVEL_SEG\r\n";
    std::string a = one_cell("LEVEL_1", 5, Kind::Apple);
    std::string b = one_cell("LEVEL_2", 6, Kind::Mine);
    std::string middle = "table:\tdb 1,2,3\r\n";
    std::string c = one_cell("LEVEL_3", 7, Kind::Stone);

    std::string text() const { return head + a + "\r\n" + b + middle + c; }
};

// Runs the event loop until `done` holds, for at most three seconds; whether it held.
bool eventually(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(3000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

class EditedLevels : public ::testing::Test {
  protected:
    void TearDown() override { document.remove_recovery_copy(); }

    QString path(const QString& name) const { return folder.path(name); }
    QString data(const QString& name) const { return folder.path("data/" + name); }
    // A press that gives `cell` of the current level `kind`, as the window pushes it.
    void paint(int cell, Kind kind = Kind::Apple) {
        document.push(
            new PressCommand(document, GridStep({{cell, document.grid().cell_kind(cell), kind}})));
    }
    QStringList labels() const {
        QStringList all;
        for (const Level& level : document.levels()) all.append(level.label);
        return all;
    }
    std::vector<int> unsaved_levels() const {
        std::vector<int> unsaved;
        for (int i = 0; i < document.level_count(); ++i) {
            if (!document.is_level_saved(i)) unsaved.push_back(i);
        }
        return unsaved;
    }
    void open_game() {
        put_bytes(path("game.asm"), game.text());
        const EditorDocument::Opened opened = document.open_file(path("game.asm"));
        ASSERT_TRUE(opened.error.isEmpty()) << opened.error.toStdString();
        ASSERT_EQ(document.level_count(), 3);
    }

    const common::testing::TestFolder folder;
    const GameSource game;
    EditorDocument document{folder.path("data")};
};

// Each row is a run of user actions on an editor that starts empty; a file "open.inc" of one
// level and "saved.inc" are at hand.
struct CleanRow {
    const char* name;
    const char* actions;
    bool unsaved;
    // Whether some level differs from its saved state, so that there is level code to keep.
    bool kept;
};

TEST_F(EditedLevels, UnsavedWorkIsWhereTheStacksStandAgainstTheLastSaveOrOpen) {
    const CleanRow rows[] = {
        {"nothing done", "", false, false},
        {"painted", "paint", true, true},
        {"painted and undone", "paint undo", false, false},
        {"painted, undone, redone", "paint undo redo", true, true},
        {"label typed", "label", true, true},
        {"label typed and typed back", "label unlabel", false, false},
        {"painted and saved", "paint save", false, false},
        {"undone below the save", "paint save undo", true, true},
        {"undone below the save and redone", "paint save undo redo", false, false},
        {"another step in place of an undone one", "paint undo paint2", true, true},
        {"the saved step dropped for another, then undone", "paint save undo paint2 undo", true,
         true},
        {"opened", "open", false, false},
        {"opened and painted", "open paint", true, true},
        {"opened and undone", "open undo", false, false},
        {"opened, painted, all undone", "open paint undo undo", false, false},
        {"painted, opened, the open undone", "paint open undo", true, true},
        {"saved, opened, the open undone", "paint save open undo", false, false},
        {"opened, undone, redone", "open undo redo", false, false},
        {"a level added", "add", true, true},
        {"a level added and saved", "add save", false, false},
        {"a level added, its step undone", "add fundo", false, false},
        {"a level renamed", "rename", true, true},
        {"a level renamed, its step undone", "rename fundo", false, false},
        {"a saved level moved", "add save move", true, false},
        {"a saved level moved back", "add save move fundo", false, false},
        {"a saved level removed", "add save remove", true, false},
        {"a saved level removed and put back", "add save remove fundo", false, false},
    };
    put_bytes(path("open.inc"), one_cell("Opened", 99, Kind::Mine));
    for (const CleanRow& row : rows) {
        SCOPED_TRACE(row.name);
        EditorDocument doc(folder.path("data"));
        for (const QString& action :
             QString::fromLatin1(row.actions).split(' ', Qt::SkipEmptyParts)) {
            const auto press = [&doc](int cell) {
                doc.push(new PressCommand(
                    doc, GridStep({{cell, doc.grid().cell_kind(cell), Kind::Apple}})));
            };
            if (action == "paint") {
                press(12);
            } else if (action == "paint2") {
                press(13);
            } else if (action == "undo") {
                doc.undo();
            } else if (action == "redo") {
                doc.redo();
            } else if (action == "label") {
                doc.set_label("LEVEL_2");
            } else if (action == "unlabel") {
                doc.set_label("LEVEL_");
            } else if (action == "save") {
                ASSERT_TRUE(doc.save(path("saved.inc")).isEmpty());
            } else if (action == "open") {
                ASSERT_TRUE(doc.open_file(path("open.inc")).error.isEmpty());
            } else if (action == "add") {
                doc.add_level();
            } else if (action == "rename") {
                doc.rename_level(0, "RENAMED");
            } else if (action == "move") {
                doc.move_level(1, 0);
            } else if (action == "remove") {
                doc.remove_level(1);
            } else if (action == "fundo") {
                doc.file_stack().undo();
            } else {
                FAIL() << "no action " << action.toStdString();
            }
        }
        EXPECT_EQ(doc.has_unsaved_work(), row.unsaved);
        EXPECT_EQ(!doc.unsaved_code().empty(), row.kept);
        doc.remove_recovery_copy();
    }
}

// Adding, moving, renaming and removing levels are steps of the file's stack: each undone and
// redone gives back the levels in their order and the current level.
TEST_F(EditedLevels, ChangesToTheSetOfLevelsAreUndoSteps) {
    std::vector<Level> start(3);
    start[0].label = "LEVEL_1";
    start[1].label = "LEVEL_2";
    start[2].label = "LEVEL_3";
    document.replace_levels(std::move(start));
    struct Step {
        const char* name;
        std::function<void()> act;
        QStringList labels;
        int current;
    };
    const std::vector<Step> steps = {
        {"start", [] {}, {"LEVEL_1", "LEVEL_2", "LEVEL_3"}, 0},
        {"add after the first",
         [&] { document.add_level(); },
         {"LEVEL_1", "LEVEL_4", "LEVEL_2", "LEVEL_3"},
         1},
        {"move it last",
         [&] { document.move_level(1, 3); },
         {"LEVEL_1", "LEVEL_2", "LEVEL_3", "LEVEL_4"},
         3},
        {"rename the first",
         [&] { document.rename_level(0, "FIRST"); },
         {"FIRST", "LEVEL_2", "LEVEL_3", "LEVEL_4"},
         3},
        {"remove one before the current",
         [&] { document.remove_level(1); },
         {"FIRST", "LEVEL_3", "LEVEL_4"},
         2},
        {"remove the current, the last",
         [&] { document.remove_level(2); },
         {"FIRST", "LEVEL_3"},
         1},
        {"move the last first", [&] { document.move_level(1, 0); }, {"LEVEL_3", "FIRST"}, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(labels(), step.labels);
        EXPECT_EQ(document.current_level(), step.current);
        EXPECT_EQ(document.label(), step.labels[step.current]);
        EXPECT_EQ(document.undo_stack().count(), 0);
    }
    EXPECT_EQ(document.file_stack().count(), static_cast<int>(steps.size()) - 1);
    // Back to the start one step at a time; the current level is the one the step touched, so
    // only the order is compared on the way back.
    for (auto step = steps.rbegin() + 1; step != steps.rend(); ++step) {
        SCOPED_TRACE(std::string("undone to ") + step->name);
        document.file_stack().undo();
        EXPECT_EQ(labels(), step->labels);
    }
    for (const Step& step : steps) {
        if (&step == &steps.front()) continue;
        SCOPED_TRACE(std::string("redone ") + step.name);
        document.file_stack().redo();
        EXPECT_EQ(labels(), step.labels);
        EXPECT_EQ(document.current_level(), step.current);
    }
    // The last level left is never removed.
    document.remove_level(0);
    document.remove_level(0);
    EXPECT_EQ(document.level_count(), 1);
}

// A level keeps its own undo steps when it moves, and when it is removed and put back.
TEST_F(EditedLevels, LevelsKeepTheirStepsThroughMovesAndRemovals) {
    document.replace_levels(std::vector<Level>(3));
    document.set_current_level(1);
    paint(5, Kind::Mine);
    document.move_level(1, 2);
    ASSERT_EQ(document.current_level(), 2);
    EXPECT_EQ(document.undo_stack().count(), 1);
    EXPECT_EQ(document.grid().cell_kind(5), Kind::Mine);
    document.set_current_level(0);
    EXPECT_EQ(document.undo_stack().count(), 0);
    EXPECT_EQ(document.grid().cell_kind(5), Kind::Empty);

    document.remove_level(2);
    EXPECT_EQ(document.level_count(), 2);
    document.file_stack().undo();
    ASSERT_EQ(document.current_level(), 2);
    EXPECT_EQ(document.undo_stack().count(), 1);
    document.undo();
    EXPECT_EQ(document.grid().cell_kind(5), Kind::Empty);
    EXPECT_EQ(document.levels()[1].grid.cell_kind(5), Kind::Empty);
    document.redo();
    EXPECT_EQ(document.grid().cell_kind(5), Kind::Mine);
}

// A file of one level opens as one step of the current level: undone, the file before is the
// current one again, and the level as saved or unsaved as it was.
TEST_F(EditedLevels, OneLevelOpensAsAStepThatUndoesTheFileToo) {
    put_bytes(path("a.inc"), one_cell("A", 8, Kind::Stone));
    paint(9);
    ASSERT_TRUE(document.save(path("x.inc")).isEmpty());
    const EditorDocument::Opened opened = document.open_file(path("a.inc"));
    ASSERT_TRUE(opened.error.isEmpty());
    EXPECT_TRUE(opened.levels_shown);
    EXPECT_EQ(document.file().path, path("a.inc"));
    EXPECT_EQ(document.label(), "A");
    EXPECT_EQ(document.grid().cell_kind(8), Kind::Stone);
    EXPECT_EQ(document.grid().cell_kind(9), Kind::Empty);
    EXPECT_EQ(document.undo_stack().count(), 2);
    EXPECT_FALSE(document.has_unsaved_work());

    document.undo();
    EXPECT_EQ(document.file().path, path("x.inc"));
    EXPECT_EQ(document.label(), "LEVEL_");
    EXPECT_EQ(document.grid().cell_kind(9), Kind::Apple);
    EXPECT_FALSE(document.has_unsaved_work());
    document.undo();
    EXPECT_TRUE(document.has_unsaved_work());
    document.redo();
    document.redo();
    EXPECT_EQ(document.file().path, path("a.inc"));
    EXPECT_FALSE(document.has_unsaved_work());
}

// A file of several levels takes the place of the levels, with steps of their own from there;
// the unsaved levels it replaces are kept first, and when they cannot be, nothing is opened.
TEST_F(EditedLevels, SeveralLevelsOpenInPlaceOfTheLevelsAfterTheUnsavedAreKept) {
    put_bytes(path("game.asm"), game.text());
    paint(12);
    const std::string unsaved = document.level_code();
    const EditorDocument::Opened opened = document.open_file(path("game.asm"));
    ASSERT_TRUE(opened.error.isEmpty()) << opened.error.toStdString();
    EXPECT_TRUE(opened.levels_shown);
    EXPECT_EQ(labels(), QStringList({"LEVEL_1", "LEVEL_2", "LEVEL_3"}));
    EXPECT_EQ(document.current_level(), 0);
    EXPECT_EQ(document.undo_stack().count(), 0);
    EXPECT_FALSE(document.has_unsaved_work());
    EXPECT_EQ(file_bytes(document.last_level_file()).toStdString(), unsaved);

    // Unsaved work that cannot be kept: the data folder is a file.
    EditorDocument blocked(path("blocked/data"));
    put_bytes(path("blocked"), "a file where a folder would be");
    blocked.push(new PressCommand(blocked, GridStep({{12, Kind::Empty, Kind::Apple}})));
    const EditorDocument::Opened refused = blocked.open_file(path("game.asm"));
    EXPECT_FALSE(refused.error.isEmpty());
    EXPECT_EQ(blocked.level_count(), 1);
    EXPECT_EQ(blocked.grid().cell_kind(12), Kind::Apple);
    EXPECT_TRUE(blocked.file().path.isEmpty());
    blocked.remove_recovery_copy();
}

// An empty file becomes the current file with the levels as they were, as saved or unsaved as
// they were; a file that cannot be read changes nothing.
TEST_F(EditedLevels, EmptyOrUnreadableFilesLeaveTheLevels) {
    put_bytes(path("empty.inc"), "");
    for (const bool painted : {false, true}) {
        SCOPED_TRACE(painted ? "with unsaved work" : "without unsaved work");
        EditorDocument doc(folder.path("data"));
        if (painted) doc.push(new PressCommand(doc, GridStep({{3, Kind::Empty, Kind::Mine}})));
        const std::string before = doc.level_code();
        const EditorDocument::Opened opened = doc.open_file(path("empty.inc"));
        EXPECT_TRUE(opened.error.isEmpty());
        EXPECT_FALSE(opened.levels_shown);
        EXPECT_EQ(doc.file().path, path("empty.inc"));
        EXPECT_EQ(doc.level_code(), before);
        EXPECT_EQ(doc.undo_stack().count(), painted ? 1 : 0);
        EXPECT_EQ(doc.has_unsaved_work(), painted);

        const EditorDocument::Opened missing = doc.open_file(path("missing.inc"));
        EXPECT_TRUE(missing.error.contains(path("missing.inc"))) << missing.error.toStdString();
        EXPECT_EQ(doc.file().path, path("empty.inc"));
        EXPECT_EQ(doc.level_code(), before);
        doc.remove_recovery_copy();
    }
}

// A save writes every level that differs from its block, a new label alone included, and the
// rest of the file as it was.
TEST_F(EditedLevels, SaveWritesALevelWhoseLabelAloneChanged) {
    struct Row {
        const char* name;
        std::function<void(EditorDocument&)> change;
        std::string b;
    };
    const Row rows[] = {
        {"renamed as a step of the file", [](EditorDocument& doc) { doc.rename_level(1, "CAVE"); },
         one_cell("CAVE", 6, Kind::Mine)},
        {"label typed in the box", [](EditorDocument& doc) { doc.set_label("CAVE"); },
         one_cell("CAVE", 6, Kind::Mine)},
        {"a cell alone",
         [](EditorDocument& doc) {
             doc.push(new PressCommand(doc, GridStep({{6, Kind::Mine, Kind::Empty}})));
         },
         one_cell("LEVEL_2", 0, Kind::Empty)},
        {"label and a cell",
         [](EditorDocument& doc) {
             doc.set_label("CAVE");
             doc.push(new PressCommand(doc, GridStep({{6, Kind::Mine, Kind::Stone}})));
         },
         one_cell("CAVE", 6, Kind::Stone)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        put_bytes(path("game.asm"), game.text());
        EditorDocument doc(folder.path("data"));
        ASSERT_TRUE(doc.open_file(path("game.asm")).error.isEmpty());
        doc.set_current_level(1);
        row.change(doc);
        EXPECT_TRUE(doc.has_unsaved_work());
        ASSERT_TRUE(doc.save(path("game.asm")).isEmpty());
        EXPECT_EQ(file_bytes(path("game.asm")).toStdString(),
                  game.head + game.a + "\r\n" + row.b + game.middle + game.c);
        EXPECT_FALSE(doc.has_unsaved_work());
        doc.remove_recovery_copy();
    }
}

// A new level goes after the current one under the next free label of its pattern, and the
// next save writes it after the current level's block, one empty line between.
TEST_F(EditedLevels, NewLevelsAreWrittenAfterTheCurrentOne) {
    open_game();
    document.set_current_level(2);
    document.add_level();
    EXPECT_EQ(document.current_level(), 3);
    EXPECT_EQ(document.label(), "LEVEL_4");
    EXPECT_EQ(document.grid().cell_kind(7), Kind::Empty);
    EXPECT_EQ(document.undo_stack().count(), 0);
    paint(9);
    ASSERT_TRUE(document.save(path("game.asm")).isEmpty());
    EXPECT_EQ(file_bytes(path("game.asm")).toStdString(),
              game.text() + "\r\n" + one_cell("LEVEL_4", 9, Kind::Apple));
    EXPECT_FALSE(document.has_unsaved_work());
    // Back on the level before it, a second new one takes the next free label.
    document.set_current_level(2);
    document.add_level();
    EXPECT_EQ(labels(), QStringList({"LEVEL_1", "LEVEL_2", "LEVEL_3", "LEVEL_5", "LEVEL_4"}));

    // A level saved to a new file, then a new level after it: the next save writes the new
    // level after the first one's block, as it would in the file opened afresh.
    EditorDocument fresh(folder.path("data"));
    fresh.push(new PressCommand(fresh, GridStep({{5, Kind::Empty, Kind::Apple}})));
    ASSERT_TRUE(fresh.save(path("cave.inc")).isEmpty());
    const std::string first = fresh.level_code();
    EXPECT_EQ(file_bytes(path("cave.inc")).toStdString(), first);
    fresh.add_level();
    fresh.push(new PressCommand(fresh, GridStep({{9, Kind::Empty, Kind::Apple}})));
    ASSERT_TRUE(fresh.save(path("cave.inc")).isEmpty());
    EXPECT_EQ(file_bytes(path("cave.inc")).toStdString(), first + "\r\n" + fresh.level_code());
    EXPECT_FALSE(fresh.has_unsaved_work());
    fresh.remove_recovery_copy();
}

// The current file follows undo and redo of an open, and a save goes to the current file only.
TEST_F(EditedLevels, CurrentFileFollowsUndoOfAnOpen) {
    struct Row {
        const char* name;
        const char* actions;
        QString current;
    };
    const Row rows[] = {
        {"open, undo", "open:a undo", ""},
        {"open, undo, redo", "open:a undo redo", "a"},
        {"two opens, undo", "open:x open:a undo", "x"},
        {"two opens, undo twice", "open:x open:a undo undo", ""},
        {"saved, open, undo", "save:x open:a undo", "x"},
        // A file that holds the very field painted: its open is a step all the same.
        {"painted, that field opened, both undone", "paint open:same undo undo", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        put_bytes(path("a.inc"), one_cell("A", 3, Kind::Stone));
        put_bytes(path("x.inc"), one_cell("X", 4, Kind::Mine));
        QFile::remove(path("same.inc"));
        EditorDocument doc(folder.path("data"));
        const auto press = [&doc] {
            doc.push(new PressCommand(doc, GridStep({{9, doc.grid().cell_kind(9), Kind::Apple}})));
        };
        for (const QString& action : QString::fromLatin1(row.actions).split(' ')) {
            if (action.startsWith("open:")) {
                ASSERT_TRUE(doc.open_file(path(action.mid(5) + ".inc")).error.isEmpty());
            } else if (action.startsWith("save:")) {
                press();
                ASSERT_TRUE(doc.save(path(action.mid(5) + ".inc")).isEmpty());
            } else if (action == "paint") {
                press();
                put_bytes(path("same.inc"), doc.level_code());
            } else if (action == "undo") {
                doc.undo();
            } else {
                doc.redo();
            }
        }
        const QStringList names = {"a", "x", "same"};
        std::vector<QByteArray> before;
        for (const QString& name : names) before.push_back(file_bytes(path(name + ".inc")));
        EXPECT_EQ(doc.file().path, row.current.isEmpty() ? QString() : path(row.current + ".inc"));
        if (!row.current.isEmpty()) {
            ASSERT_TRUE(doc.save(doc.file().path).isEmpty());
        }
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (names[static_cast<qsizetype>(i)] == row.current) {
                EXPECT_EQ(file_bytes(path(row.current + ".inc")).toStdString(), doc.level_code());
            } else {
                EXPECT_EQ(file_bytes(path(names[static_cast<qsizetype>(i)] + ".inc")), before[i]);
            }
        }
        doc.remove_recovery_copy();
    }
}

// A level the file holds, removed or moved here, is not written into that file: the save says
// so and leaves the file; a new file takes the levels as they stand, and once the step is
// undone the file takes the rest.
TEST_F(EditedLevels, RemovalsAndMovesAreNotWrittenIntoTheFileTheyCameFrom) {
    struct Row {
        const char* name;
        std::function<void(EditorDocument&)> change;
        bool refused;
        QStringList saved_labels;
    };
    const Row rows[] = {
        {"a level removed",
         [](EditorDocument& doc) { doc.remove_level(1); },
         true,
         {"LEVEL_1", "LEVEL_3"}},
        {"a level moved",
         [](EditorDocument& doc) { doc.move_level(0, 2); },
         true,
         {"LEVEL_2", "LEVEL_3", "LEVEL_1"}},
        {"a level removed and put back",
         [](EditorDocument& doc) {
             doc.remove_level(1);
             doc.file_stack().undo();
         },
         false,
         {"LEVEL_1", "LEVEL_2", "LEVEL_3"}},
        {"a new level removed",
         [](EditorDocument& doc) {
             doc.add_level();
             doc.remove_level(1);
         },
         false,
         {"LEVEL_1", "LEVEL_2", "LEVEL_3"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        put_bytes(path("game.asm"), game.text());
        QFile::remove(path("new.asm"));
        EditorDocument doc(folder.path("data"));
        ASSERT_TRUE(doc.open_file(path("game.asm")).error.isEmpty());
        row.change(doc);
        const QString error = doc.save(path("game.asm"));
        EXPECT_EQ(error.isEmpty(), !row.refused) << error.toStdString();
        EXPECT_EQ(file_bytes(path("game.asm")).toStdString(), game.text());
        if (row.refused) {
            EXPECT_TRUE(error.startsWith("Cannot save the level file \"" +
                                         QDir::toNativeSeparators(path("game.asm")) + "\": "));
            EXPECT_FALSE(doc.save_into_changed_file().isEmpty());
            EXPECT_EQ(file_bytes(path("game.asm")).toStdString(), game.text());
            EXPECT_TRUE(doc.has_unsaved_work());
            ASSERT_TRUE(doc.save(path("new.asm")).isEmpty());
            EXPECT_FALSE(doc.has_unsaved_work());
        }
        const QString saved = row.refused ? path("new.asm") : path("game.asm");
        EditorDocument reopened(folder.path("data"));
        ASSERT_TRUE(reopened.open_file(saved).error.isEmpty());
        QStringList reopened_labels;
        for (const Level& level : reopened.levels()) reopened_labels.append(level.label);
        EXPECT_EQ(reopened_labels, row.saved_labels);
        doc.remove_recovery_copy();
        reopened.remove_recovery_copy();
    }
}

// A level whose block another program removed, not changed here, leaves the document at a save
// into the changed file; every other level keeps its own undo steps.
TEST_F(EditedLevels, LevelsGoneFromAChangedFileTakeTheirStepsWithThem) {
    open_game();
    document.set_current_level(2);
    paint(200);
    document.set_current_level(0);
    paint(100);
    put_bytes(path("game.asm"),
              "; edited elsewhere\r\n" + game.head + game.a + "\r\n" + game.middle + game.c);
    ASSERT_TRUE(document.save_into_changed_file().isEmpty());
    EXPECT_EQ(labels(), QStringList({"LEVEL_1", "LEVEL_3"}));
    EXPECT_EQ(document.current_level(), 0);
    EXPECT_EQ(document.undo_stack().count(), 1);
    document.set_current_level(1);
    EXPECT_EQ(document.label(), "LEVEL_3");
    EXPECT_EQ(document.undo_stack().count(), 1);
    document.undo();
    EXPECT_EQ(document.grid().cell_kind(200), Kind::Empty);
    EXPECT_EQ(document.grid().cell_kind(7), Kind::Stone);
    EXPECT_TRUE(document.has_unsaved_work());
}

// At the end, every unsaved level is kept, in the file's order, and nothing when none is.
TEST_F(EditedLevels, EveryUnsavedLevelIsKept) {
    open_game();
    paint(100);
    const std::string first = document.level_code();
    document.set_current_level(2);
    paint(200);
    const std::string third = document.level_code();
    document.set_current_level(1);
    EXPECT_EQ(unsaved_levels(), (std::vector<int>{0, 2}));
    EXPECT_EQ(document.unsaved_code(), first + third);
    EXPECT_TRUE(eventually(
        [&] { return file_bytes(document.recovery_file()).toStdString() == first + third; }));
    EXPECT_TRUE(document.keep_unsaved_work().isEmpty());
    EXPECT_EQ(file_bytes(document.last_level_file()).toStdString(), first + third);
    EXPECT_FALSE(QFile::exists(document.recovery_file()));
    EXPECT_EQ(file_bytes(path("game.asm")).toStdString(), game.text());

    EditorDocument all_saved(path("other data"));
    EXPECT_TRUE(all_saved.keep_unsaved_work().isEmpty());
    EXPECT_FALSE(QFile::exists(all_saved.last_level_file()));
}

// Kept work that cannot be written is a message naming the file; the recovery copy then stays,
// up to date.
TEST_F(EditedLevels, WorkThatCannotBeKeptStaysInTheRecoveryCopy) {
    paint(8);
    ASSERT_TRUE(QDir().mkpath(data("last-level.inc")));
    const QString error = document.keep_unsaved_work();
    EXPECT_TRUE(error.startsWith("Cannot save the level file \"" +
                                 QDir::toNativeSeparators(data("last-level.inc")) + "\": "))
        << error.toStdString();
    EXPECT_TRUE(eventually([&] {
        return file_bytes(document.recovery_file()).toStdString() == document.level_code();
    }));
}

// While work is unsaved, a recovery copy of it is in the data folder a moment later; a save or
// an undo back to the saved state takes it away.
TEST_F(EditedLevels, RecoveryCopyFollowsUnsavedWork) {
    const QString recovery = document.recovery_file();
    EXPECT_FALSE(QFile::exists(recovery));
    paint(12);
    EXPECT_TRUE(
        eventually([&] { return file_bytes(recovery).toStdString() == document.unsaved_code(); }));
    document.set_label("Cave");
    EXPECT_TRUE(
        eventually([&] { return file_bytes(recovery).toStdString() == document.unsaved_code(); }));
    EXPECT_TRUE(document.save(path("cave.inc")).isEmpty());
    EXPECT_TRUE(eventually([&] { return !QFile::exists(recovery); }));
    paint(13);
    EXPECT_TRUE(eventually([&] { return QFile::exists(recovery); }));
    document.undo();
    EXPECT_TRUE(eventually([&] { return !QFile::exists(recovery); }));
}

}  // namespace
}  // namespace mazeplot

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
