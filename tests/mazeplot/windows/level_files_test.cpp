// Level files through the real main window, offscreen: Ctrl+S, Ctrl+Shift+S and Ctrl+O with
// their dialogs answered by the test, saves that fail for real, files that cannot be opened,
// files dropped on the main and the load window, Tiled maps opened and written back, and
// last-level.inc at the end.
#include <sys/stat.h>

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <csignal>
#include <optional>
#include <string>

#include "common/files/state_folder.h"
#include "common/widgets/end_signals.h"
#include "editor_fixture.h"
#include "file_dialog.h"
#include "file_size_limit.h"
#include "frm_load.h"
#include "frm_output.h"
#include "level_code_writer.h"
#include "map_builder.h"
#include "test_fields.h"
#include "test_folder.h"
#include "window_test_main.h"

using namespace mazeplot;
using mazeplot::testing::drop_file;
using mazeplot::testing::drop_files;
using mazeplot::testing::Editor;
using mazeplot::testing::TestMap;

namespace {

using mazeplot::testing::FileSizeLimit;

// The temporary folder, for as long as it lives: a folder of the test's (TMPDIR).
class TemporaryFolder {
  public:
    explicit TemporaryFolder(const QString& path)
        : path_(path), was_set_(qEnvironmentVariableIsSet("TMPDIR")), before_(qgetenv("TMPDIR")) {
        QDir().mkpath(path_);
        qputenv("TMPDIR", QFile::encodeName(path_));
    }
    ~TemporaryFolder() {
        if (was_set_) {
            qputenv("TMPDIR", before_);
        } else {
            qunsetenv("TMPDIR");
        }
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    QString path(const QString& name) const { return QDir(path_).filePath(name); }
    QStringList files() const { return QDir(path_).entryList(QDir::Files | QDir::Hidden); }

  private:
    QString path_;
    bool was_set_;
    QByteArray before_;
};

QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

bool put_bytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// `text` with its CR LF line ends made LF.
std::string in_line_feeds(std::string text) {
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
        text.erase(at, 1);
    }
    return text;
}

// A field with one cell of `kind` at `cell`, as level code under `label` with LF line ends.
std::string one_cell_code(const std::string& label, int cell, Kind kind) {
    LevelGrid grid;
    if (cell != 0) grid.place_kind(cell, kind);
    return in_line_feeds(level_code(grid, label));
}

// A small game's source: code and data around three levels, LF line ends.
struct GameSource {
    std::string head = "; a small game\nsegment LEVEL_SEG\n";
    std::string a = one_cell_code("LEVEL_1", 5, Kind::Apple);
    std::string b = one_cell_code("LEVEL_2", 6, Kind::Mine);
    std::string middle = "table:\tdb 1,2,3\n";
    std::string c = one_cell_code("LEVEL_3", 7, Kind::Stone);

    std::string text() const { return head + a + "\n" + b + middle + c; }
};

// Whether nasm assembles the file at `path`.
bool assembles(const QString& path) {
    QProcess nasm;
    nasm.start(QStringLiteral("nasm"), {QStringLiteral("-f"), QStringLiteral("bin"),
                                        QStringLiteral("-o"), path + QStringLiteral(".bin"), path});
    return nasm.waitForFinished(30000) && nasm.exitCode() == 0;
}

// The level code of a small field of every kind, under `label`.
std::string sample_code(const std::string& label) {
    LevelGrid grid;
    grid.place_kind(1, Kind::Stone);
    grid.place_kind(40, Kind::Apple);
    grid.place_kind(442, Kind::Mine);
    grid.place_kind(1160, Kind::Apple);
    return level_code(grid, label);
}

// `text` with `from` replaced by `to` where it first stands after `after`.
std::string replaced(std::string text, const std::string& after, const std::string& from,
                     const std::string& to) {
    const std::size_t at = text.find(from, text.find(after));
    if (at == std::string::npos) return "(" + from + " not found)";
    return text.replace(at, from.size(), to);
}

}  // namespace

class TestLevelFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<Editor> e;
    std::unique_ptr<common::testing::TestFolder> dir;

    QString path(const QString& name) const { return dir->path(name); }
    QLineEdit* label() const { return e->control<QLineEdit>("txtLEVEL_ID"); }
    std::string code() const {
        return level_code(e->window->grid(), label()->text().toStdString());
    }
    void keys(Qt::Key key, Qt::KeyboardModifiers modifiers) const {
        QTest::keyClick(e->control<QWidget>("optApple"), key, modifiers);
    }
    QString last_message() const {
        return e->messages.empty() ? QString() : e->messages.back().text;
    }
    static QString state_folder() {
        return common::user_state_folder(QCoreApplication::applicationName());
    }
    static QString last_level() { return QDir(state_folder()).filePath("last-level.inc"); }
    // The levels kept under names of their own, oldest first.
    static QStringList kept_levels() {
        const QDir data(state_folder());
        QStringList paths;
        for (const QString& name : data.entryList({"kept-*.inc"}, QDir::Files, QDir::Name)) {
            paths.append(data.filePath(name));
        }
        return paths;
    }

    // The kinds of the test map's small field: an apple at 1, a stone at 40, a mine at 1160.
    void verify_small_field() const {
        QCOMPARE(e->window->grid().cell_kind(1), Kind::Apple);
        QCOMPARE(e->window->grid().cell_kind(40), Kind::Stone);
        QCOMPARE(e->window->grid().cell_kind(kCellCount), Kind::Mine);
        QCOMPARE(e->window->grid().cell_kind(2), Kind::Empty);
        QCOMPARE(e->window->grid().cell_kind(kHeadCell), Kind::Head);
    }

    // A data folder where the end cannot keep levels: a file in the folder's place, or a pipe in
    // last-level.inc's.
    void unwritable_data_folder(const QString& fault) const {
        if (fault == "folder") {
            QVERIFY(put_bytes(path("data"), "a file where the folder would be"));
        } else {
            QVERIFY(QDir().mkpath(path("data")));
            QCOMPARE(::mkfifo(QFile::encodeName(path("data/last-level.inc")).constData(), 0600), 0);
        }
    }

  private slots:
    void init() {
        QFile::remove(last_level());
        for (const QString& kept : kept_levels()) {
            QFile::remove(kept);
        }
        dir = std::make_unique<common::testing::TestFolder>();
        e = std::make_unique<Editor>();
        e->window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e->window.get()));
        e->move(QPoint(700, 400));
    }
    void cleanup() {
        e.reset();
        dir.reset();
    }

    // The file holds exactly what "Generate the Code" writes.
    void save_asks_once_then_saves_to_the_same_file() {
        e->click(1);
        e->click(1160);
        e->dialog_answer = path("first.inc");
        keys(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(e->dialogs.size(), std::size_t{1});
        QCOMPARE(e->dialogs[0].mode, FileDialogMode::Save);
        QCOMPARE(e->dialogs[0].suggested, QDir::current().filePath("LEVEL_.inc"));
        QTest::mouseClick(e->control<QPushButton>("cmdGetTheCode"), Qt::LeftButton);
        QCOMPARE(QString::fromLatin1(file_bytes(path("first.inc"))),
                 e->window->frmOutput()->text());
        QCOMPARE(file_bytes(path("first.inc")).size(), 3332);
        QCOMPARE(e->window->level_file(), path("first.inc"));

        e->window->activateWindow();  // back from the output window
        QVERIFY(QTest::qWaitForWindowActive(e->window.get()));
        e->click(2);
        keys(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(e->dialogs.size(), std::size_t{1});
        QCOMPARE(file_bytes(path("first.inc")).toStdString(), code());

        label()->setText("Cave");
        e->dialog_answer = path("second.asm");
        keys(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(e->dialogs.size(), std::size_t{2});
        QCOMPARE(e->dialogs[1].suggested, path("Cave.inc"));
        QCOMPARE(file_bytes(path("second.asm")).toStdString(), code());
        QCOMPARE(e->window->level_file(), path("second.asm"));
        QVERIFY(e->messages.empty());
    }

    void cancelled_dialogs_change_nothing() {
        e->click(5);
        e->dialog_answer.clear();
        keys(Qt::Key_S, Qt::ControlModifier);
        keys(Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(e->dialogs.size(), std::size_t{2});
        QCOMPARE(e->dialogs[1].mode, FileDialogMode::Open);
        QVERIFY(e->window->level_file().isEmpty());
        QCOMPARE(e->window->grid().cell_kind(5), Kind::Apple);
        QVERIFY(QDir(dir->path()).isEmpty());
    }

    void failed_save_says_which_file_and_why_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("cause");
        QTest::newRow("folder that is a file") << "folder"
                                               << "Not a directory";
        QTest::newRow("file-size limit") << "limit"
                                         << "File too large";
        // Written into, a pipe would hold the editor up until some program reads it; a saved
        // file renamed over it would take the pipe away.
        QTest::newRow("pipe") << "pipe"
                              << "it is not a regular file";
    }
    void failed_save_says_which_file_and_why() {
        QFETCH(QString, fault);
        QFETCH(QString, cause);
        e->click(5);
        const std::string before = code();
        QString target = path("level.inc");
        if (fault == "folder") {
            QVERIFY(put_bytes(path("folder"), "a file"));
            target = path("folder/level.inc");
        } else if (fault == "pipe") {
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        } else {
            QVERIFY(put_bytes(target, "the old level"));
        }
        e->dialog_answer = target;
        {
            std::optional<FileSizeLimit> limit;
            if (fault == "limit") {
                limit.emplace(1000);
            }
            keys(Qt::Key_S, Qt::ControlModifier);
        }
        QCOMPARE(last_message(), QStringLiteral("Cannot save the level file \"%1\": %2.")
                                     .arg(QDir::toNativeSeparators(target), cause));
        QCOMPARE(code(), before);
        QVERIFY(e->window->level_file().isEmpty());
        if (fault == "limit") {
            QCOMPARE(file_bytes(target), QByteArray("the old level"));
        }
        if (fault == "pipe") {
            QVERIFY2(!QFileInfo(target).isFile(), "a regular file took the pipe's place");
        }
    }

    void open_reads_the_file_as_one_step() {
        e->click(700);
        label()->setText("Mine");
        const std::string before = code();
        const std::string text = sample_code("Cave");
        QVERIFY(put_bytes(path("cave.inc"), QByteArray::fromStdString(text)));
        e->dialog_answer = path("cave.inc");
        keys(Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(e->dialogs.back().mode, FileDialogMode::Open);
        QCOMPARE(e->dialogs.back().suggested, QDir::currentPath());
        QCOMPARE(code(), text);
        QCOMPARE(label()->text(), QStringLiteral("Cave"));
        QCOMPARE(e->window->level_file(), path("cave.inc"));
        QCOMPARE(e->window->undo_stack().count(), 2);  // the click and the open
        keys(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(code(), before);
        keys(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(code(), text);
    }

    // Ctrl+S writes the level back into an opened file in place of its block: the game's source
    // around it, a second level and the file's own line ends stay as they are. A file that holds
    // no level block (a paste of other text) would be lost, so Ctrl+S asks where to save.
    void save_over_an_opened_file_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("line_feeds");
        QTest::addColumn<bool>("asks");
        const QString code = QString::fromStdString(sample_code("Cave"));
        QTest::newRow("the editor's own code") << QString() << QString() << false << false;
        QTest::newRow("two levels") << QString() << code << false << false;
        QTest::newRow("source before the level")
            << QStringLiteral("segment LEVEL_SEG\r\n") << QString() << false << false;
        QTest::newRow("line feeds only") << QString() << QString() << true << false;
        QTest::newRow("no level block")
            << QStringLiteral("Cave 0 1 1 and more words\r\n") << QString() << false << true;
    }
    void save_over_an_opened_file() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, line_feeds);
        QFETCH(bool, asks);
        const auto in_style = [line_feeds](QString text) {
            return line_feeds ? text.replace("\r\n", "\n") : text;
        };
        const QString level = asks ? QString() : QString::fromStdString(sample_code("Cave"));
        const QString text = in_style(before + level + after);
        const QString target = path("levels.asm");
        QVERIFY(put_bytes(target, text.toUtf8()));
        QVERIFY(e->window->open_level_file(target));
        e->click(3);
        e->dialog_answer.clear();  // a dialog, if one comes, is cancelled
        keys(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(e->dialogs.size(), std::size_t{asks ? 1u : 0u});
        if (asks) {
            QCOMPARE(e->dialogs[0].mode, FileDialogMode::Save);
            QCOMPARE(e->dialogs[0].suggested, path(label()->text() + ".inc"));
            QCOMPARE(file_bytes(target), text.toUtf8());
            // Saved elsewhere, that file is the one Ctrl+S writes from then on.
            e->dialog_answer = path("Cave.inc");
            keys(Qt::Key_S, Qt::ControlModifier);
            e->click(4);
            keys(Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(e->dialogs.size(), std::size_t{2});
            QCOMPARE(file_bytes(path("Cave.inc")).toStdString(), code());
            QCOMPARE(file_bytes(target), text.toUtf8());
        } else {
            const QString saved = in_style(before + QString::fromStdString(code()) + after);
            QCOMPARE(file_bytes(target), saved.toUtf8());
            // Saved again, the level is found where the first save put it.
            e->click(4);
            keys(Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(file_bytes(target),
                     in_style(before + QString::fromStdString(code()) + after).toUtf8());
        }
        QVERIFY(e->messages.empty());
    }

    // A game's source of three levels: Ctrl+Page Down and Ctrl+Page Up move between them, each
    // with its own field, label and undo steps, the Level ID box telling which; Ctrl+S writes
    // back only the block of the level painted, and nasm still assembles the file.
    void levels_of_a_source() {
        const GameSource game;
        const QString target = path("game.asm");
        QVERIFY(put_bytes(target, QByteArray::fromStdString(game.text())));
        QVERIFY(assembles(target));
        QVERIFY(e->window->open_level_file(target));
        const QString shown = QDir::toNativeSeparators(target);
        QCOMPARE(label()->text(), QStringLiteral("LEVEL_1"));
        QCOMPARE(label()->toolTip(), "Level 1 of 3 in " + shown);
        QCOMPARE(e->window->grid().cell_kind(5), Kind::Apple);

        keys(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(label()->text(), QStringLiteral("LEVEL_2"));
        QCOMPARE(label()->toolTip(), "Level 2 of 3 in " + shown);
        QCOMPARE(e->window->grid().cell_kind(6), Kind::Mine);
        QCOMPARE(e->window->grid().cell_kind(5), Kind::Empty);
        e->click(100);
        QCOMPARE(e->window->grid().cell_kind(100), Kind::Apple);
        QCOMPARE(e->window->undo_stack().count(), 1);

        keys(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(label()->text(), QStringLiteral("LEVEL_1"));
        QCOMPARE(e->window->grid().cell_kind(100), Kind::Empty);
        QCOMPARE(e->window->undo_stack().count(), 0);  // not the other level's press
        keys(Qt::Key_PageUp, Qt::ControlModifier);     // there is none before the first
        QCOMPARE(label()->text(), QStringLiteral("LEVEL_1"));

        keys(Qt::Key_PageDown, Qt::ControlModifier);
        keys(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e->window->grid().cell_kind(100), Kind::Empty);
        keys(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(e->window->grid().cell_kind(100), Kind::Apple);

        keys(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(e->dialogs.empty());
        QVERIFY(e->messages.empty());
        const std::string painted = in_line_feeds(code());
        QCOMPARE(file_bytes(target).toStdString(),
                 game.head + game.a + "\n" + painted + game.middle + game.c);
        QVERIFY(assembles(target));
    }

    // Ctrl+Shift+N: an empty level after the current one with the next label of its pattern,
    // written at the next Ctrl+S after the current block, one empty line between.
    void new_level_after_the_current() {
        const GameSource game;
        const QString target = path("game.asm");
        QVERIFY(put_bytes(target, QByteArray::fromStdString(game.text())));
        QVERIFY(e->window->open_level_file(target));
        keys(Qt::Key_PageDown, Qt::ControlModifier);
        keys(Qt::Key_PageDown, Qt::ControlModifier);
        keys(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(label()->text(), QStringLiteral("LEVEL_4"));
        QCOMPARE(label()->toolTip(), "Level 4 of 4 in " + QDir::toNativeSeparators(target));
        QCOMPARE(e->window->grid().cell_kind(7), Kind::Empty);
        e->click(9);
        keys(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(e->dialogs.empty());
        QCOMPARE(file_bytes(target).toStdString(),
                 game.text() + "\n" + one_cell_code("LEVEL_4", 9, Kind::Apple));
        QVERIFY(assembles(target));
        // Back on the level before it, a second new one takes the next free label.
        keys(Qt::Key_PageUp, Qt::ControlModifier);
        keys(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(label()->text(), QStringLiteral("LEVEL_5"));
    }

    // A block that the assembler would refuse opens as Load reads it, with a message naming
    // the line; its next save writes it as "Generate the Code" does.
    void block_with_errors_opens_as_load_reads_it() {
        std::string text = one_cell_code("LEVEL_1", 5, Kind::Apple);
        const std::size_t row = text.find("\t\tDB", text.find('\n'));
        text.replace(row, text.find('\n', row) - row, "\t\tDB\t0,0,0,0");
        const QString target = path("broken.inc");
        QVERIFY(put_bytes(target, QByteArray::fromStdString(text)));
        QVERIFY(e->window->open_level_file(target));
        QCOMPARE(e->messages.size(), std::size_t{1});
        QCOMPARE(e->messages[0].text,
                 "The level \"LEVEL_1\" of " + QDir::toNativeSeparators(target) +
                     " has errors, the first in line 2: this row holds 4 values; a level row "
                     "holds 5.\r\nIt shows as Load reads it; Ctrl+S writes it as \"Generate "
                     "the Code\" does.");
        QCOMPARE(e->window->grid().cell_kind(5), Kind::Apple);
        keys(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(e->dialogs.empty());
        QCOMPARE(file_bytes(target).toStdString(), in_line_feeds(code()));
    }

    // A game's source that another program changed after the editor opened it: Yes writes only
    // the level changed here, in place of its block found by its label, and keeps what the
    // other program changed around it and in the other levels.
    void save_into_a_source_changed_on_disk() {
        const std::string a = sample_code("LEVEL_1");
        const std::string b = sample_code("LEVEL_2");
        const std::string head = "segment LEVEL_SEG\r\n";
        const QString target = path("game.asm");
        QVERIFY(put_bytes(target, QByteArray::fromStdString(head + a + "\r\n" + b)));
        QVERIFY(e->window->open_level_file(target));
        QCOMPARE(label()->text(), QStringLiteral("LEVEL_1"));
        e->click(3);
        const std::string ours = code();
        // The other program adds a line at the top and changes LEVEL_2.
        LevelGrid theirs;
        theirs.place_kind(700, Kind::Mine);
        const std::string b2 = level_code(theirs, "LEVEL_2");
        QVERIFY(
            put_bytes(target, QByteArray::fromStdString("; moved\r\n" + head + a + "\r\n" + b2)));
        e->answer = QMessageBox::Yes;
        keys(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(e->messages.size(), std::size_t{1});
        QCOMPARE(e->messages[0].buttons, common::MessageButtons::YesNo);
        QVERIFY(e->dialogs.empty());
        QCOMPARE(file_bytes(target).toStdString(), "; moved\r\n" + head + ours + "\r\n" + b2);
    }

    // Another program removed LEVEL_2's block from the source, while LEVEL_1 and LEVEL_3 were
    // changed here. LEVEL_2 changed here too is asked about after the first question: Yes
    // writes it back, No writes nothing and opens the save dialog. Not changed here (and
    // current), it leaves the editor, which shows LEVEL_3, and each level keeps its own undo
    // steps.
    void removed_block_outside_data() {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("write_back");
        QTest::newRow("changed here, Yes") << true << true;
        QTest::newRow("changed here, No") << true << false;
        QTest::newRow("not changed here") << false << false;
    }
    void removed_block_outside() {
        QFETCH(bool, changed);
        QFETCH(bool, write_back);
        const GameSource game;
        const QString target = path("game.asm");
        QVERIFY(put_bytes(target, QByteArray::fromStdString(game.text())));
        QVERIFY(e->window->open_level_file(target));
        e->click(100);
        keys(Qt::Key_PageDown, Qt::ControlModifier);
        keys(Qt::Key_PageDown, Qt::ControlModifier);
        e->click(300);
        keys(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(label()->text(), QStringLiteral("LEVEL_2"));
        if (changed) e->click(200);
        const std::string theirs = game.head + game.a + "\n" + game.middle + game.c;
        QVERIFY(put_bytes(target, QByteArray::fromStdString(theirs)));
        QStringList questions;
        e->show_message = [&](const QString& text, common::MessageButtons) {
            questions.append(text);
            return questions.size() == 1 || write_back ? QMessageBox::Yes : QMessageBox::No;
        };
        keys(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(questions.size(), changed ? 2 : 1);
        QVERIFY2(questions[0].endsWith("Changed here: " +
                                       QString(changed ? "\"LEVEL_1\", \"LEVEL_2\", \"LEVEL_3\"."
                                                       : "\"LEVEL_1\", \"LEVEL_3\".")),
                 qPrintable(questions[0]));
        if (changed) {
            QVERIFY2(questions[1].startsWith(QDir::toNativeSeparators(target) +
                                             " no longer holds the block of \"LEVEL_2\""),
                     qPrintable(questions[1]));
        }
        QCOMPARE(e->dialogs.size(), std::size_t{changed && !write_back ? 1u : 0u});
        if (changed && !write_back) {
            QCOMPARE(file_bytes(target).toStdString(), theirs);
            QVERIFY(e->window->document().has_unsaved_work());
            return;
        }
        const OpenedFile after = LevelDocument::read_file(target);
        QVERIFY(after.ok());
        QStringList labels;
        for (const Level& level : after.levels) labels.append(level.label);
        const QStringList expected = changed ? QStringList{"LEVEL_1", "LEVEL_2", "LEVEL_3"}
                                             : QStringList{"LEVEL_1", "LEVEL_3"};
        QCOMPARE(labels, expected);
        QCOMPARE(after.levels.front().grid.cell_kind(100), Kind::Apple);
        QCOMPARE(after.levels.back().grid.cell_kind(300), Kind::Apple);
        QVERIFY(assembles(target));
        QVERIFY(!e->window->document().has_unsaved_work());
        if (changed) {
            QCOMPARE(after.levels[1].grid.cell_kind(200), Kind::Apple);
            return;
        }
        QCOMPARE(e->window->document().level_count(), 2);
        QCOMPARE(label()->text(), QStringLiteral("LEVEL_3"));
        QCOMPARE(e->window->grid().cell_kind(300), Kind::Apple);
        keys(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e->window->grid().cell_kind(300), Kind::Empty);
        keys(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(label()->text(), QStringLiteral("LEVEL_1"));
        keys(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e->window->grid().cell_kind(100), Kind::Empty);
    }

    // Two levels painted and a third painted and undone: Ctrl+S writes the two painted blocks
    // and not a byte of the undone one, which counts as unchanged, also after an outside edit
    // (whose changes to it and around the blocks Yes keeps) and after the save.
    void only_the_changed_levels_are_written_data() {
        QTest::addColumn<bool>("outside_edit");
        QTest::newRow("file as opened") << false;
        QTest::newRow("changed on disk since") << true;
    }
    void only_the_changed_levels_are_written() {
        QFETCH(bool, outside_edit);
        const GameSource game;
        const QString target = path("game.asm");
        QVERIFY(put_bytes(target, QByteArray::fromStdString(game.text())));
        QVERIFY(e->window->open_level_file(target));
        e->click(100);
        const std::string a = in_line_feeds(code());
        keys(Qt::Key_PageDown, Qt::ControlModifier);
        e->click(200);
        keys(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e->window->grid().cell_kind(200), Kind::Empty);
        keys(Qt::Key_PageDown, Qt::ControlModifier);
        e->click(300);
        const std::string c = in_line_feeds(code());

        std::string head = game.head;
        std::string b = game.b;
        if (outside_edit) {
            head = "; edited elsewhere\n" + game.head;
            b = one_cell_code("LEVEL_2", 700, Kind::Mine);
            QVERIFY(put_bytes(target, QByteArray::fromStdString(head + game.a + "\n" + b +
                                                                game.middle + game.c)));
            e->answer = QMessageBox::Yes;
        }
        keys(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(e->messages.size(), std::size_t{outside_edit ? 1u : 0u});
        QVERIFY(e->dialogs.empty());
        QCOMPARE(file_bytes(target).toStdString(), head + a + "\n" + b + game.middle + c);
        QVERIFY(assembles(target));
        QVERIFY(!e->window->document().has_unsaved_work());

        // The undone level shows what the file holds; a change to it undone again is no work.
        keys(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(e->window->grid().cell_kind(700), outside_edit ? Kind::Mine : Kind::Empty);
        e->click(250);
        QVERIFY(e->window->document().has_unsaved_work());
        QTRY_COMPARE_WITH_TIMEOUT(file_bytes(e->window->recovery_file()).toStdString(), code(),
                                  3000);
        keys(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!e->window->document().has_unsaved_work());
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(e->window->recovery_file()), 3000);
    }

    // A level file that another program wrote after the editor opened or saved it is not
    // saved over by Ctrl+S without a question: No leaves it alone and the save dialog asks
    // where to save instead; Yes replaces it. One that was deleted is written again.
    void save_over_a_file_changed_on_disk_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("replace");
        QTest::newRow("opened, then rewritten") << "open"
                                                << "rewrite" << true << false;
        QTest::newRow("saved, then rewritten") << "save"
                                               << "rewrite" << true << false;
        QTest::newRow("saved, then cut short") << "save"
                                               << "truncate" << true << false;
        QTest::newRow("rewritten, replaced") << "open"
                                             << "rewrite" << true << true;
        QTest::newRow("opened, then deleted") << "open"
                                              << "delete" << false << false;
        QTest::newRow("saved, untouched") << "save"
                                          << "none" << false << false;
    }
    void save_over_a_file_changed_on_disk() {
        QFETCH(QString, start);
        QFETCH(QString, change);
        QFETCH(bool, asks);
        QFETCH(bool, replace);
        e->answer = replace ? QMessageBox::Yes : QMessageBox::No;
        const QString target = path("cave.inc");
        if (start == "open") {
            QVERIFY(put_bytes(target, QByteArray::fromStdString(sample_code("Cave"))));
            QVERIFY(e->window->open_level_file(target));
        } else {
            QVERIFY(e->window->save_level_file(target));
        }
        const QByteArray other = QByteArray::fromStdString(sample_code("Other"));
        if (change == "rewrite") {
            QVERIFY(put_bytes(target, other));
        } else if (change == "truncate") {
            QVERIFY(QFile::resize(target, 100));
        } else if (change == "delete") {
            QVERIFY(QFile::remove(target));
        }
        const QByteArray on_disk = file_bytes(target);
        e->click(3);
        e->dialog_answer.clear();  // a dialog, if one comes, is cancelled
        keys(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(e->dialogs.size(), std::size_t{asks && !replace ? 1u : 0u});
        if (asks && !replace) {
            QCOMPARE(file_bytes(target), on_disk);
        } else {
            QCOMPARE(file_bytes(target).toStdString(), code());
        }
        if (asks) {
            QCOMPARE(e->messages.size(), std::size_t{1});
            QCOMPARE(e->messages[0].text,
                     QDir::toNativeSeparators(target) +
                         " was changed by another program since it was opened. Replace it "
                         "with this level?");
            QCOMPARE(e->messages[0].buttons, common::MessageButtons::YesNo);
        } else {
            QVERIFY(e->messages.empty());
        }
    }

    // Ctrl+S writes to the file that undo and redo of an open leave current, and asks where
    // when they leave none, so that it never writes one level over another level's file.
    void current_file_follows_undo_of_an_open_data() {
        QTest::addColumn<QString>("actions");
        QTest::addColumn<QString>("current");
        QTest::newRow("open, undo") << "open:a undo"
                                    << "";
        QTest::newRow("open, undo, redo") << "open:a undo redo"
                                          << "a";
    }
    void current_file_follows_undo_of_an_open() {
        QFETCH(QString, actions);
        QFETCH(QString, current);
        const QMap<QString, QByteArray> files{{"a", QByteArray::fromStdString(sample_code("A"))},
                                              {"x", QByteArray::fromStdString(sample_code("X"))}};
        for (auto f = files.begin(); f != files.end(); ++f) {
            QVERIFY(put_bytes(path(f.key() + ".inc"), f.value()));
        }
        for (const QString& action : actions.split(' ')) {
            if (action.startsWith("open:")) {
                QVERIFY(e->window->open_level_file(path(action.mid(5) + ".inc")));
            } else {
                keys(action == "undo" ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
            }
        }
        QMap<QString, QByteArray> before{{"a", file_bytes(path("a.inc"))},
                                         {"x", file_bytes(path("x.inc"))}};
        QCOMPARE(e->window->level_file(), current.isEmpty() ? QString() : path(current + ".inc"));
        e->dialog_answer.clear();  // a dialog, if one comes, is cancelled
        keys(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(e->dialogs.size(), std::size_t{current.isEmpty() ? 1u : 0u});
        for (auto f = before.begin(); f != before.end(); ++f) {
            if (f.key() == current) {
                QCOMPARE(file_bytes(path(f.key() + ".inc")).toStdString(), code());
            } else {
                QCOMPARE(file_bytes(path(f.key() + ".inc")), f.value());
            }
        }
        QVERIFY(e->messages.empty());
    }

    // An empty file is read as Load reads an empty box: nothing changes and no step is added.
    void opening_an_empty_file_changes_nothing() {
        e->click(5);
        label()->setText("Cave");
        const std::string before = code();
        QVERIFY(put_bytes(path("empty.inc"), QByteArray()));
        QVERIFY(e->window->open_level_file(path("empty.inc")));
        QCOMPARE(code(), before);
        QCOMPARE(e->window->undo_stack().count(), 1);
        QCOMPARE(e->window->level_file(), path("empty.inc"));
        e->dialog_answer.clear();
        keys(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(e->dialogs.size(), std::size_t{1});
        QCOMPARE(file_bytes(path("empty.inc")), QByteArray());
        QVERIFY(e->messages.empty());
    }

    void failed_open_changes_nothing_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("cause");
        QTest::newRow("missing") << "missing"
                                 << "No such file or directory";
        QTest::newRow("folder") << "folder"
                                << "it is not a regular file";
        QTest::newRow("over 16 MB") << "large"
                                    << "it holds 16777217 bytes, more than the 16 MB a level "
                                       "file may hold";
    }
    void failed_open_changes_nothing() {
        QFETCH(QString, fault);
        QFETCH(QString, cause);
        const QString target = path("level.inc");
        if (fault == "folder") {
            QVERIFY(QDir().mkpath(target));
        } else if (fault == "large") {
            QFile big(target);
            QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(16 * 1024 * 1024 + 1));
        }
        e->click(5);
        const std::string before = code();
        e->dialog_answer = target;
        keys(Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(last_message(), QStringLiteral("Cannot open the level file \"%1\": %2.")
                                     .arg(QDir::toNativeSeparators(target), cause));
        QCOMPARE(code(), before);
        QCOMPARE(e->window->undo_stack().count(), 1);
        QVERIFY(e->window->level_file().isEmpty());
    }

    // On the window or on its label box alike; the box does not paste the file's name.
    void file_dropped_on_the_main_window_opens() {
        const std::string text = sample_code("Dropped");
        QVERIFY(put_bytes(path("drop.inc"), QByteArray::fromStdString(text)));
        QVERIFY(drop_file(e->window.get(), path("drop.inc")));
        QCOMPARE(code(), text);
        e->click(3);
        QVERIFY(drop_file(label(), path("drop.inc")));
        QCOMPARE(label()->text(), QStringLiteral("Dropped"));
        QCOMPARE(code(), text);
        QVERIFY(drop_file(e->window.get(), path("missing.inc")));
        QVERIFY(last_message().startsWith("Cannot open the level file"));
        QCOMPARE(code(), text);
    }

    // The load window's text box gets the file's text, and Load reads it as it reads a paste.
    void file_dropped_on_the_load_window_fills_its_text_box() {
        const std::string text = sample_code("Pasted");
        QVERIFY(put_bytes(path("drop.inc"), QByteArray::fromStdString(text)));
        QString shown;
        bool missing_refused = false;
        QTimer::singleShot(0, [&] {
            auto* load = qobject_cast<FrmLoad*>(QApplication::activeModalWidget());
            if (load == nullptr) {
                return;
            }
            auto* box = load->findChild<QPlainTextEdit*>("Text1");
            drop_file(box->viewport(), path("missing.inc"));
            missing_refused = box->toPlainText().isEmpty() &&
                              last_message().startsWith("Cannot open the level file");
            drop_file(box->viewport(), path("drop.inc"));
            shown = box->toPlainText();
            QTest::mouseClick(load->findChild<QPushButton*>("cmdLoad"), Qt::LeftButton);
        });
        QTest::mouseClick(e->control<QPushButton>("cmdLoad"), Qt::LeftButton);
        QVERIFY(missing_refused);
        QCOMPARE(shown, QString::fromStdString(text).replace("\r\n", "\n"));
        QCOMPARE(code(), text);
        QCOMPARE(e->window->undo_stack().count(), 1);
    }

    // Several files at once are refused by both windows and every control in them; no text box
    // pastes their names and nothing is opened.
    void several_files_dropped_are_refused() {
        QVERIFY(put_bytes(path("one.inc"), QByteArray::fromStdString(sample_code("One"))));
        QVERIFY(put_bytes(path("two.inc"), QByteArray::fromStdString(sample_code("Two"))));
        const QStringList both{path("one.inc"), path("two.inc")};
        const std::string before = code();
        QVERIFY(!drop_files(label(), both));
        QVERIFY(!drop_files(e->window.get(), both));
        QCOMPARE(label()->text(), QStringLiteral("LEVEL_"));
        QCOMPARE(code(), before);
        QCOMPARE(e->window->undo_stack().count(), 0);

        bool refused = false;
        QString shown = "(no load window)";
        QTimer::singleShot(0, [&] {
            auto* load = qobject_cast<FrmLoad*>(QApplication::activeModalWidget());
            if (load == nullptr) {
                return;
            }
            auto* box = load->findChild<QPlainTextEdit*>("Text1");
            refused = !drop_files(box->viewport(), both) && !drop_files(load, both);
            shown = box->toPlainText();
            load->close();
        });
        QTest::mouseClick(e->control<QPushButton>("cmdLoad"), Qt::LeftButton);
        QVERIFY(refused);
        QCOMPARE(shown, QString());
        QVERIFY(e->messages.empty());
    }

    // The output window opens nothing and refuses a file: its code box never gets the file's
    // name in the middle of the level code.
    void file_dropped_on_the_output_window_is_refused() {
        QVERIFY(put_bytes(path("one.inc"), QByteArray::fromStdString(sample_code("One"))));
        QTest::mouseClick(e->control<QPushButton>("cmdGetTheCode"), Qt::LeftButton);
        FrmOutput* output = e->window->frmOutput();
        QVERIFY(output != nullptr);
        const QString generated = output->text();
        auto* box = output->findChild<QPlainTextEdit*>("Text1");
        QVERIFY(!drop_file(box->viewport(), path("one.inc")));
        QVERIFY(!drop_file(output, path("one.inc")));
        QCOMPARE(output->text(), generated);
        QCOMPARE(label()->text(), QStringLiteral("LEVEL_"));
        QCOMPARE(e->window->undo_stack().count(), 0);
    }

    // Tiled maps: opened by Ctrl+O (whose dialog offers them), by a drop, as one step;
    // written back by Ctrl+S with every byte but the tile data and the label kept.
    void ctrl_o_opens_a_map_as_one_step_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("external");
        QTest::newRow("tmx") << "level.tmx" << false;
        QTest::newRow("tmj") << "level.tmj" << false;
        QTest::newRow("json, base64 and gzip") << "level.json" << false;
        QTest::newRow("tmx with a tileset beside it") << "level.tmx" << true;
    }
    void ctrl_o_opens_a_map_as_one_step() {
        QFETCH(QString, name);
        QFETCH(bool, external);
        TestMap map;
        if (name.endsWith(".json")) {
            map.layers[0].encoding = "base64";
            map.layers[0].compression = "gzip";
        }
        if (external) {
            map.tileset = TestMap::Tileset::External;
            QVERIFY(put_bytes(path("cells.tsx"), QByteArray::fromStdString(map.tsx_body(false))));
        }
        const MapFormat format = name.endsWith(".tmx") ? MapFormat::Tmx : MapFormat::Json;
        QVERIFY(put_bytes(path(name), QByteArray::fromStdString(map.text(format))));
        e->click(700);
        const std::string before = code();
        e->dialog_answer = path(name);
        keys(Qt::Key_O, Qt::ControlModifier);
        QVERIFY2(e->messages.empty(), qPrintable(last_message()));
        verify_small_field();
        QCOMPARE(label()->text(), QStringLiteral("LEVEL_7"));
        QCOMPARE(e->window->level_file(), path(name));
        QCOMPARE(e->window->undo_stack().count(), 2);  // the click and the open
        keys(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(code(), before);
        keys(Qt::Key_Y, Qt::ControlModifier);
        verify_small_field();
    }

    // The real dialog, closed by the test: it offers maps beside level code. It runs before the
    // tests that end the editor, after which a dialog's own event loop returns at once.
    void the_open_dialog_offers_maps() {
        QStringList filters;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&filters] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QFileDialog*>(widget);
                if (dialog != nullptr && dialog->isVisible()) {
                    filters = dialog->nameFilters();
                    dialog->reject();
                }
            }
        });
        poll.start();
        QVERIFY(show_file_dialog(e->window.get(), FileDialogMode::Open, dir->path()).isEmpty());
        QVERIFY2(filters.contains("Tiled maps (*.tmx *.tmj *.json)"),
                 qPrintable(filters.join('|')));
        QVERIFY2(filters.contains("Level code (*.inc *.asm)"), qPrintable(filters.join('|')));
    }

    // Only the changed tile ids and the label change; a property of the map's own, the
    // tileset and the layout stay byte for byte.
    void ctrl_s_writes_only_the_tiles_and_the_label_back_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("tmx") << "level.tmx";
        QTest::newRow("tmj") << "level.tmj";
    }
    void ctrl_s_writes_only_the_tiles_and_the_label_back() {
        QFETCH(QString, name);
        const MapFormat format = name.endsWith(".tmx") ? MapFormat::Tmx : MapFormat::Json;
        const std::string original = TestMap{}.text(format);
        QVERIFY(put_bytes(path(name), QByteArray::fromStdString(original)));
        QVERIFY(e->window->open_level_file(path(name)));
        e->click(3);  // an apple where the map had an empty tile
        label()->setText("LEVEL_8");
        e->dialog_answer.clear();
        keys(Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(e->messages.empty(), qPrintable(last_message()));
        QCOMPARE(e->dialogs.size(), std::size_t{0});
        const std::string data = format == MapFormat::Tmx ? "<data" : "\"data\"";
        std::string want = replaced(original, data, "4,1,1,", "4,1,4,");
        want = replaced(want, "label", "LEVEL_7", "LEVEL_8");
        QCOMPARE(file_bytes(path(name)).toStdString(), want);
    }

    void a_dropped_map_opens_and_a_refused_one_says_why() {
        QVERIFY(put_bytes(path("drop.tmj"), QByteArray::fromStdString(TestMap{}.json())));
        QVERIFY(drop_file(e->window.get(), path("drop.tmj")));
        verify_small_field();
        const std::string opened = code();

        TestMap wide;
        wide.width = 41;
        QVERIFY(put_bytes(path("wide.tmx"), QByteArray::fromStdString(wide.tmx())));
        QVERIFY(drop_file(e->window.get(), path("wide.tmx")));
        QCOMPARE(last_message(),
                 path("wide.tmx") + ":2: error: the map is 41 x 29 tiles; a level is 40 x 29");
        QCOMPARE(code(), opened);
        QCOMPARE(e->window->level_file(), path("drop.tmj"));
    }

    // A new map needs the tileset's picture beside it, which the command line writes.
    void saving_as_a_new_map_says_how_to_make_one() {
        e->click(5);
        e->dialog_answer = path("new.tmx");
        keys(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(last_message(),
                 QStringLiteral("Cannot save the level file \"%1\": a new Tiled map is made by "
                                "\"mazeplot --tmx\", which writes its tileset's picture beside "
                                "it; save the level as a level file.")
                     .arg(path("new.tmx")));
        QVERIFY(!QFile::exists(path("new.tmx")));
        QVERIFY(e->window->level_file().isEmpty());
    }

    // Escape ends the editor keeping what is unsaved in last-level.inc and a kept level of its
    // own, and nothing when all is saved.
    void end_keeps_unsaved_work_in_last_level_data() {
        QTest::addColumn<QString>("before_end");
        QTest::addColumn<bool>("kept");
        QTest::newRow("nothing done") << "" << false;
        QTest::newRow("painted") << "paint" << true;
        QTest::newRow("opened and painted") << "open paint" << true;
    }
    void end_keeps_unsaved_work_in_last_level() {
        QFETCH(QString, before_end);
        QFETCH(bool, kept);
        QVERIFY(put_bytes(path("open.inc"), QByteArray::fromStdString(sample_code("Opened"))));
        for (const QString& action : before_end.split(' ', Qt::SkipEmptyParts)) {
            if (action == "paint") {
                e->click(12);
            } else if (action == "undo") {
                keys(Qt::Key_Z, Qt::ControlModifier);
            } else if (action == "label") {
                label()->setText("LEVEL_2");
            } else if (action == "save") {
                QVERIFY(e->window->save_level_file(path("saved.inc")));
            } else if (action == "open") {
                QVERIFY(e->window->open_level_file(path("open.inc")));
            }
        }
        const std::string at_end = code();
        QTest::keyClick(e->control<QWidget>("optApple"), Qt::Key_Escape);
        QVERIFY(!e->window->isVisible());
        QCOMPARE(QFile::exists(last_level()), kept);
        QCOMPARE(kept_levels().size(), kept ? 1 : 0);
        if (kept) {
            QCOMPARE(file_bytes(last_level()).toStdString(), at_end);
            QCOMPARE(file_bytes(kept_levels().front()).toStdString(), at_end);
        }
        QVERIFY(!QFile::exists(e->window->recovery_file()));
        QVERIFY(e->messages.empty());
    }

    // Unsaved work goes to the state folder. A recovery copy that an earlier editor left in the
    // data folder stays as it was, and its name is not taken again.
    void unsaved_work_goes_to_the_state_folder() {
        const QDir data(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        QVERIFY(QDir().mkpath(data.path()));
        const QString pid = QString::number(QCoreApplication::applicationPid());
        const QString earlier = data.filePath(QStringLiteral("recovery-%1.inc").arg(pid));
        const auto remove_earlier = qScopeGuard([&] { QFile::remove(earlier); });
        QVERIFY(put_bytes(earlier, "an earlier editor's level"));
        Editor editor;
        const QDir state(state_folder());
        QCOMPARE(editor.window->recovery_file(),
                 state.filePath(QStringLiteral("recovery-%1-2.inc").arg(pid)));
        editor.click(12);
        const std::string painted =
            level_code(editor.window->grid(), editor.window->document().label().toStdString());
        QTRY_COMPARE_WITH_TIMEOUT(file_bytes(editor.window->recovery_file()).toStdString(), painted,
                                  3000);
        QTest::keyClick(editor.control<QWidget>("optApple"), Qt::Key_Escape);
        QVERIFY(!editor.window->isVisible());
        QCOMPARE(editor.window->last_level_file(), state.filePath("last-level.inc"));
        QCOMPARE(file_bytes(last_level()).toStdString(), painted);
        QCOMPARE(kept_levels().size(), 1);
        QVERIFY(!QFile::exists(editor.window->recovery_file()));
        QCOMPARE(file_bytes(earlier), QByteArray("an earlier editor's level"));
        QVERIFY(!QFile::exists(data.filePath("last-level.inc")));
    }

    // Two editors on one data folder, each ended with unsaved work: both levels stay, each
    // under a name of its own, and last-level.inc holds one of them.
    void every_end_keeps_a_level_of_its_own() {
        Editor second;
        e->click(12);
        second.click(13);
        const std::string first_code = code();
        const std::string second_code =
            level_code(second.window->grid(), second.window->document().label().toStdString());
        QTest::keyClick(e->control<QWidget>("optApple"), Qt::Key_Escape);
        QTest::keyClick(second.control<QWidget>("optApple"), Qt::Key_Escape);
        const QStringList kept = kept_levels();
        QCOMPARE(kept.size(), 2);
        QStringList contents;
        for (const QString& file : kept) {
            contents.append(QString::fromLatin1(file_bytes(file)));
        }
        QVERIFY(contents.contains(QString::fromStdString(first_code)));
        QVERIFY(contents.contains(QString::fromStdString(second_code)));
        // The newest is also last-level.inc: in one process the first Escape closes both.
        QVERIFY(contents.contains(QString::fromLatin1(file_bytes(last_level()))));
    }

    // A last-level.inc that cannot be written is a message naming it and offering the save
    // dialog. Saved there, the levels are in the file chosen; declined, they go to the temporary
    // folder, which a second message names. The program ends either way.
    void failed_last_level_is_a_message_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("saved_elsewhere");
        QTest::newRow("folder that is a file, declined") << "folder" << false;
        QTest::newRow("pipe in the file's place, declined") << "pipe" << false;
        QTest::newRow("folder that is a file, saved elsewhere") << "folder" << true;
    }
    void failed_last_level_is_a_message() {
        QFETCH(QString, fault);
        QFETCH(bool, saved_elsewhere);
        unwritable_data_folder(fault);
        const TemporaryFolder temp(path("temp"));
        std::vector<QString> messages;
        FrmMainServices services;
        services.message = [&](const QString& text, common::MessageButtons buttons) {
            messages.push_back(text);
            if (buttons == common::MessageButtons::Ok) return QMessageBox::Ok;
            return saved_elsewhere ? QMessageBox::Yes : QMessageBox::No;
        };
        services.file_dialog = [&](FileDialogMode, const QString&) {
            return path("elsewhere.inc");
        };
        services.screen_size = [] { return QSize(1024, 768); };
        services.last_level_file = path("data/last-level.inc");
        FrmMain window(services);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, Editor::centre(8));
        QCOMPARE(window.grid().cell_kind(8), Kind::Apple);
        const std::string unsaved = window.document().unsaved_code();
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QVERIFY(!messages.empty());
        QVERIFY2(
            messages[0].startsWith(QStringLiteral("Cannot save the level file \"%1\": ")
                                       .arg(QDir::toNativeSeparators(path("data/last-level.inc")))),
            qPrintable(messages[0]));
        QVERIFY2(messages[0].endsWith(QStringLiteral("Save them in another file?")),
                 qPrintable(messages[0]));
        const QStringList kept_in_temp = temp.files();
        if (saved_elsewhere) {
            QCOMPARE(messages.size(), std::size_t{1});
            QCOMPARE(file_bytes(path("elsewhere.inc")).toStdString(), unsaved);
            QCOMPARE(kept_in_temp, QStringList());
        } else {
            QCOMPARE(messages.size(), std::size_t{2});
            QVERIFY(!QFile::exists(path("elsewhere.inc")));
            QCOMPARE(kept_in_temp.size(), 1);
            QVERIFY2(kept_in_temp[0].startsWith(QStringLiteral("mazeplot-kept-")),
                     qPrintable(kept_in_temp[0]));
            QCOMPARE(file_bytes(temp.path(kept_in_temp[0])).toStdString(), unsaved);
            QVERIFY2(messages[1].endsWith(QStringLiteral("The unsaved levels are kept in \"%1\".")
                                              .arg(temp.path(kept_in_temp[0]))),
                     qPrintable(messages[1]));
        }
        if (fault == "pipe") {
            QVERIFY2(!QFileInfo(path("data/last-level.inc")).isFile(),
                     "a regular file took the pipe's place");
        }
    }

    // The save dialog at the end never writes the unsaved levels alone over the file of several
    // levels they came from: that is refused and asked again; declined, they are kept beside it.
    void save_elsewhere_at_the_end_keeps_the_file_of_several_levels() {
        unwritable_data_folder("folder");
        const TemporaryFolder temp(path("temp"));
        LevelGrid grid;
        grid.place_kind(3, Kind::Apple);
        const QByteArray game =
            QByteArray::fromStdString(level_code(grid, "LEVEL_1") + level_code(grid, "LEVEL_2"));
        QVERIFY(put_bytes(path("game.inc"), game));
        std::vector<QString> messages;
        FrmMainServices services;
        services.message = [&](const QString& text, common::MessageButtons buttons) {
            messages.push_back(text);
            if (buttons == common::MessageButtons::Ok) return QMessageBox::Ok;
            return messages.size() == 1 ? QMessageBox::Yes : QMessageBox::No;
        };
        services.file_dialog = [&](FileDialogMode, const QString&) { return path("game.inc"); };
        services.screen_size = [] { return QSize(1024, 768); };
        services.last_level_file = path("data/last-level.inc");
        FrmMain window(services);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.open_level_file(path("game.inc")));
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, Editor::centre(8));
        const std::string unsaved = window.document().unsaved_code();
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QCOMPARE(file_bytes(path("game.inc")), game);
        QCOMPARE(messages.size(), std::size_t{3});
        QVERIFY2(
            messages[1].startsWith(
                QStringLiteral("%1 holds more than the unsaved levels.").arg(path("game.inc"))),
            qPrintable(messages[1]));
        const QStringList kept = QDir(dir->path()).entryList({"game.inc.kept-*.inc"}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(file_bytes(path(kept[0])).toStdString(), unsaved);
    }

    // SIGTERM with a data folder that cannot be written: no box waits, the program ends, and the
    // unsaved levels are beside the file they came from, or in the temporary folder.
    void end_signal_keeps_levels_the_data_folder_refuses_data() {
        QTest::addColumn<bool>("from_a_file");
        QTest::newRow("levels of a file") << true;
        QTest::newRow("a new level") << false;
    }
    void end_signal_keeps_levels_the_data_folder_refuses() {
        QFETCH(bool, from_a_file);
        unwritable_data_folder("folder");
        const TemporaryFolder temp(path("temp"));
        std::vector<QString> messages;
        FrmMainServices services;
        services.message = [&](const QString& text, common::MessageButtons) {
            messages.push_back(text);
            return QMessageBox::Ok;
        };
        services.screen_size = [] { return QSize(1024, 768); };
        services.last_level_file = path("data/last-level.inc");
        FrmMain window(services);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (from_a_file) {
            LevelGrid grid;
            grid.place_kind(3, Kind::Apple);
            QVERIFY(put_bytes(path("game.inc"),
                              QByteArray::fromStdString(level_code(grid, "LEVEL_1") +
                                                        level_code(grid, "LEVEL_2"))));
            QVERIFY(window.open_level_file(path("game.inc")));
        }
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, Editor::centre(8));
        QCOMPARE(window.grid().cell_kind(8), Kind::Apple);
        const std::string unsaved = window.document().unsaved_code();
        const common::EndSignals end_signals([&window] { window.close(); });
        QTimer safety;
        safety.setSingleShot(true);
        QObject::connect(&safety, &QTimer::timeout, &safety, [] { QCoreApplication::exit(-1); });
        safety.start(5000);
        QTimer::singleShot(0, &safety, [] { QCOMPARE(::raise(SIGTERM), 0); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!window.isVisible());
        QCOMPARE(messages.size(), std::size_t{0});
        QStringList kept;
        if (from_a_file) {
            kept = QDir(dir->path()).entryList({"game.inc.kept-*.inc"}, QDir::Files);
            QCOMPARE(temp.files().join(" "), QString());
        } else {
            kept = temp.files();
        }
        QCOMPARE(kept.size(), 1);
        const QString kept_path = from_a_file ? path(kept[0]) : temp.path(kept[0]);
        QCOMPARE(file_bytes(kept_path).toStdString(), unsaved);
    }
};

QUILL_WINDOW_TEST_MAIN(TestLevelFiles)

#include "level_files_test.moc"
