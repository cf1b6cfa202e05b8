// Tiled maps as level files through the real main window, offscreen: opened by Ctrl+O (whose
// dialog offers them), by a drop and at start, as one undo step; written back by Ctrl+S with
// every byte but the tile data and the label kept; refused maps and new maps say why.
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <string>

#include "editor_fixture.h"
#include "file_dialog.h"
#include "level_code_writer.h"
#include "map_builder.h"
#include "window_test_main.h"

using namespace mazeplot;
using mazeplot::testing::Editor;
using mazeplot::testing::TestMap;

namespace {

// Each test writes a map made by TestMap into a temporary directory, hands it to the editor by
// keys, a drop or a direct call, and then compares the grid, the label, the undo count, the
// messages or the bytes on disk. A file dialog's answer has to be set before the keys that ask for
// it. The helpers here turn a failure into a value the tests can compare or check: an unreadable
// file, for one, reads as a text no map contains.
QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Writes without text mode, so line ends reach the disk unchanged and the byte comparisons hold.
// An existing file is replaced, and a write that fails or stops short gives false.
bool put_bytes(const QString& path, const std::string& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size());
}

// `text` with `from` replaced by `to` where it first stands after `after`.
std::string replaced(std::string text, const std::string& after, const std::string& from,
                     const std::string& to) {
    // If `after` is missing, the inner search gives npos and the outer one, starting there, finds
    // nothing either. The result is then a text such as "(LEVEL_7 not found)", which shows up in
    // the failed comparison.
    const std::size_t at = text.find(from, text.find(after));
    if (at == std::string::npos) return "(" + from + " not found)";
    return text.replace(at, from.size(), to);
}

// Sends the two events a real drag would end with, both sharing one mime object that outlives
// them. A target that refuses the enter event gets no drop. True means that the window took the
// drop, not that the map opened: a map of the wrong size also gives true, and a message.
bool drop_file(QWidget* target, const QString& path) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    const QPoint where = target->rect().center();
    QDragEnterEvent enter(where, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(where, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QCoreApplication::processEvents();
    return drop.isAccepted();
}

}  // namespace

class TestTiledMaps : public QObject {
    Q_OBJECT

    std::unique_ptr<Editor> e;
    // Holds the maps of one test; `path` may be used only between init and cleanup.
    std::unique_ptr<QTemporaryDir> dir;

    QString path(const QString& name) const { return dir->filePath(name); }
    QLineEdit* label() const { return e->control<QLineEdit>("txtLEVEL_ID"); }
    // The grid and the label as one text, so a single comparison covers both.
    std::string code() const {
        return level_code(e->window->grid(), label()->text().toStdString());
    }
    // The keys go to an option button because the label's line edit would use Ctrl+Z and Ctrl+Y
    // for its own text first.
    void keys(Qt::Key key, Qt::KeyboardModifiers modifiers) const {
        QTest::keyClick(e->control<QWidget>("optApple"), key, modifiers);
    }
    // Empty when there was no message, so it can also be used as the failure text of a check.
    QString last_message() const {
        return e->messages.empty() ? QString() : e->messages.back().text;
    }
    // The kinds of the test map's small field: an apple at 1, a stone at 40, a mine at 1160.
    void verify_small_field() const {
        // A failed QCOMPARE returns from this helper alone; the test is marked as failed, but its
        // caller runs on.
        QCOMPARE(e->window->grid().cell_kind(1), Kind::Apple);
        QCOMPARE(e->window->grid().cell_kind(40), Kind::Stone);
        QCOMPARE(e->window->grid().cell_kind(kCellCount), Kind::Mine);
        // An empty neighbour of cell 1 shows that the tiles are not merely present but in their
        // own cells.
        QCOMPARE(e->window->grid().cell_kind(2), Kind::Empty);
        QCOMPARE(e->window->grid().cell_kind(kHeadCell), Kind::Head);
    }

  private slots:
    // Runs before each test and each data row, so no undo step, message or file carries over. The
    // window has to be active before keys are sent, as shortcuts depend on it.
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        e = std::make_unique<Editor>();
        e->window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e->window.get()));
    }
    void cleanup() {
        // The editor goes before the directory that holds the files it opened.
        e.reset();
        dir.reset();
    }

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
            // The tileset file has to stand beside the map before the map is opened.
            QVERIFY(put_bytes(path("cells.tsx"), map.tsx_body(false)));
        }
        // Both .tmj and .json names take the JSON form.
        const MapFormat format = name.endsWith(".tmx") ? MapFormat::Tmx : MapFormat::Json;
        QVERIFY(put_bytes(path(name), map.text(format)));
        // A step made before the open gives the undo something to return to: Ctrl+Z must restore
        // this painted field and the old label, not an empty level.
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

    // The real dialog, closed by the test: it offers maps beside level code.
    void the_open_dialog_offers_maps() {
        QStringList filters;
        // Has to be set before the call below, which blocks until the dialog closes: the timer
        // fires inside the dialog's own event loop. Rejecting the dialog is what makes the
        // returned path empty.
        QTimer::singleShot(0, [&filters] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                filters = dialog->nameFilters();
                dialog->reject();
            }
        });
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
        QVERIFY(put_bytes(path(name), original));
        QVERIFY(e->window->open_level_file(path(name)));
        e->click(3);  // an apple where the map had an empty tile
        label()->setText("LEVEL_8");
        // Ctrl+S has to write to the opened file without asking; the empty list of dialogs below
        // confirms it.
        e->dialog_answer.clear();
        keys(Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(e->messages.empty(), qPrintable(last_message()));
        QCOMPARE(e->dialogs.size(), std::size_t{0});
        // The search starts at the tile data, so equal digits earlier in the file are not touched.
        const std::string data = format == MapFormat::Tmx ? "<data" : "\"data\"";
        // The first three tiles are cells 1 to 3: apple, empty, empty. The click on cell 3 turns
        // its 1 into the apple's 4.
        std::string want = replaced(original, data, "4,1,1,", "4,1,4,");
        want = replaced(want, "label", "LEVEL_7", "LEVEL_8");
        QCOMPARE(file_bytes(path(name)).toStdString(), want);
    }

    void a_dropped_map_opens_and_a_refused_one_says_why() {
        QVERIFY(put_bytes(path("drop.tmj"), TestMap{}.json()));
        QVERIFY(drop_file(e->window.get(), path("drop.tmj")));
        verify_small_field();
        // Taken after the good map is open, so that the refused one has a level it could damage.
        const std::string opened = code();

        TestMap wide;
        // One column more than a level has.
        wide.width = 41;
        QVERIFY(put_bytes(path("wide.tmx"), wide.tmx()));
        QVERIFY(drop_file(e->window.get(), path("wide.tmx")));
        QCOMPARE(last_message(),
                 path("wide.tmx") + ":2: error: the map is 41 x 29 tiles; a level is 40 x 29");
        // A refusal leaves the level and its file name with the first map.
        QCOMPARE(code(), opened);
        QCOMPARE(e->window->level_file(), path("drop.tmj"));
    }

    // A new map needs the tileset's picture beside it, which the command line writes.
    void saving_as_a_new_map_says_how_to_make_one() {
        e->click(5);
        e->dialog_answer = path("new.tmx");
        // Ctrl+Shift+S asks for a name, and the answer set above gives one that does not exist
        // yet.
        keys(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(last_message(),
                 QStringLiteral("Cannot save the level file \"%1\": a new Tiled map is made by "
                                "\"mazeplot --tmx\", which writes its tileset's picture beside "
                                "it; save the level as a level file.")
                     .arg(path("new.tmx")));
        // The refusal leaves no file behind, and the window does not take on the refused name.
        QVERIFY(!QFile::exists(path("new.tmx")));
        QVERIFY(e->window->level_file().isEmpty());
    }
};

QUILL_WINDOW_TEST_MAIN(TestTiledMaps)

#include "tiled_maps_test.moc"
