// Undo and redo through the real main window, offscreen: every kind of step (a press, a Shift
// stroke, Clear, a load and a stopped load) undone and redone with the keys, the level code
// compared before and after each, and the level label's own undo coming first in its box.
#include <QLineEdit>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>

#include "editor_fixture.h"
#include "field_picture.h"
#include "field_view.h"
#include "frm_load.h"
#include "level_code_writer.h"
#include "paint_recorder.h"
#include "test_fields.h"
#include "window_test_main.h"

using namespace mazeplot;
using mazeplot::testing::Editor;

Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

using mazeplot::testing::PaintRecorder;

// A field with every kind, for the load and Clear steps to overwrite.
void paint_sample(LevelGrid& grid) {
    grid.place_kind(1, Kind::Stone);
    grid.place_kind(2, Kind::Apple);
    grid.place_kind(442, Kind::Mine);
    grid.place_kind(1160, Kind::Stone);
}

}  // namespace

class TestUndo : public QObject {
    Q_OBJECT

    std::unique_ptr<Editor> e;

    QLineEdit* label() const { return e->control<QLineEdit>("txtLEVEL_ID"); }
    std::string code() const {
        return level_code(e->window->grid(), label()->text().toStdString());
    }
    int steps() const { return e->window->undo_stack().count(); }
    // The window's level replaced by one with the cells `paint` writes, with no undo step.
    void start_with(const std::function<void(LevelGrid&)>& paint) const {
        std::vector<Level> levels(1);
        paint(levels.front().grid);
        e->window->document().replace_levels(std::move(levels));
    }
    void key(QWidget* target, Qt::Key k, Qt::KeyboardModifiers modifiers) const {
        target->setFocus();
        QTest::keyClick(target, k, modifiers);
    }
    void undo(QWidget* target = nullptr) const {
        key(target ? target : e->control<QWidget>("cmdClear"), Qt::Key_Z, Qt::ControlModifier);
    }
    void redo(QWidget* target = nullptr) const {
        key(target ? target : e->control<QWidget>("cmdClear"), Qt::Key_Y, Qt::ControlModifier);
    }
    // Checks that the keys take the field from `after` back to `before` and forward again.
    void check_undo_redo(const std::string& before, const std::string& after) {
        QCOMPARE(code(), after);
        undo();
        QCOMPARE(code(), before);
        redo();
        QCOMPARE(code(), after);
        undo();
        key(e->control<QWidget>("optApple"), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(code(), after);
    }
    // Runs `inside` once the load window is up, then lets the main window's Load return.
    FrmLoad* run_load(const std::function<void(FrmLoad&)>& inside) {
        FrmLoad* seen = nullptr;
        QTimer::singleShot(0, [&] {
            seen = qobject_cast<FrmLoad*>(QApplication::activeModalWidget());
            if (seen != nullptr) {
                inside(*seen);
            }
            if (QApplication::activeModalWidget() != nullptr) {
                QApplication::activeModalWidget()->close();
            }
        });
        QTest::mouseClick(e->control<QPushButton>("cmdLoad"), Qt::LeftButton);
        // The window system gives the main window back its activation; offscreen does not.
        e->window->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(e->window.get())); }();
        return seen;
    }

  private slots:
    void init() {
        e = std::make_unique<Editor>();
        e->window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e->window.get()));
        e->move(QPoint(700, 400));
    }
    void cleanup() { e.reset(); }

    void press_is_one_step_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QString>("focus");
        QTest::newRow("left paints, keys from a button")
            << "optApple" << Qt::LeftButton << "cmdLoad";
        QTest::newRow("middle paints, keys from Grid")
            << "optStone" << Qt::MiddleButton << "chkGrid";
        QTest::newRow("right erases, keys from an option")
            << "optMine" << Qt::RightButton << "optMine";
        QTest::newRow("Delete erases, keys from the window")
            << "optDelete" << Qt::LeftButton << "frmMain";
    }
    void press_is_one_step() {
        QFETCH(QString, tool);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QString, focus);
        start_with([](LevelGrid& grid) { grid.place_kind(77, Kind::Mine); });
        e->choose(tool.toLatin1().constData());
        const std::string before = code();
        e->click(77, button);
        QCOMPARE(steps(), 1);
        QVERIFY(code() != before);
        QWidget* target =
            focus == "frmMain" ? e->window.get() : e->control<QWidget>(qPrintable(focus));
        const std::string after = code();
        key(target, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(code(), before);
        key(target, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(code(), after);
        key(target, Qt::Key_Z, Qt::ControlModifier);
        key(target, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(code(), after);
    }

    void press_that_changes_nothing_adds_no_step() {
        e->click(kHeadCell);  // refused with the message
        QCOMPARE(e->refusals(), 1);
        e->choose("optDelete");
        e->click(5);  // erasing an empty cell
        QCOMPARE(steps(), 0);
    }

    void shift_stroke_is_one_step() {
        start_with([](LevelGrid& grid) { grid.place_kind(3, Kind::Apple); });
        const std::string before = code();
        for (int cell = 1; cell <= 6; ++cell) {
            e->move_to(cell, Qt::ShiftModifier);
        }
        e->move_to(4, Qt::ShiftModifier);  // over a cell already painted: nothing new
        QCOMPARE(steps(), 1);
        QTest::keyRelease(e->window.get(), Qt::Key_Shift);
        check_undo_redo(before, code());
    }

    void stroke_ends_at_other_input_data() {
        QTest::addColumn<QString>("between");
        QTest::newRow("Shift let go") << "release";
        QTest::newRow("pointer leaves the field") << "leave";
        QTest::newRow("a click") << "click";
        QTest::newRow("a move without Shift") << "plain move";
    }
    void stroke_ends_at_other_input() {
        QFETCH(QString, between);
        e->move_to(1, Qt::ShiftModifier);
        e->move_to(2, Qt::ShiftModifier);
        if (between == "release") {
            QTest::keyRelease(e->window.get(), Qt::Key_Shift);
        } else if (between == "leave") {
            e->move(QPoint(700, 400), Qt::ShiftModifier);
        } else if (between == "click") {
            e->click(900 - 40);
        } else {
            e->move_to(20);
        }
        const int steps_between = steps();
        const std::string before_second = code();
        e->move_to(3, Qt::ShiftModifier);
        e->move_to(4, Qt::ShiftModifier);
        QCOMPARE(steps(), steps_between + 1);
        undo();
        QCOMPARE(code(), before_second);
        QCOMPARE(e->window->grid().cell_kind(2), Kind::Apple);
    }

    void clear_yes_is_one_step_and_no_is_none() {
        start_with(paint_sample);
        const std::string before = code();
        e->answer = QMessageBox::No;
        QTest::mouseClick(e->control<QPushButton>("cmdClear"), Qt::LeftButton);
        QCOMPARE(steps(), 0);
        e->answer = QMessageBox::Yes;
        QTest::mouseClick(e->control<QPushButton>("cmdClear"), Qt::LeftButton);
        QCOMPARE(steps(), 1);
        check_undo_redo(before, code());
        // Clear of an empty field changes nothing.
        QTest::mouseClick(e->control<QPushButton>("cmdClear"), Qt::LeftButton);
        QCOMPARE(steps(), 1);
    }

    void load_is_one_step_with_its_label() {
        start_with(paint_sample);
        label()->setText("Old");
        const std::string before = code();
        LevelGrid loaded;
        loaded.place_kind(600, Kind::Apple);
        loaded.place_kind(1, Kind::Mine);
        const std::string text = level_code(loaded, "Cave");
        FrmLoad* load = run_load([&](FrmLoad& window) {
            window.paste_text(QString::fromStdString(text));
            QTest::mouseClick(window.findChild<QPushButton*>("cmdLoad"), Qt::LeftButton);
        });
        QVERIFY(load != nullptr);
        QCOMPARE(label()->text(), QStringLiteral("Cave"));
        QCOMPARE(code(), text);
        QCOMPARE(steps(), 1);
        check_undo_redo(before, text);
        undo();
        QCOMPARE(label()->text(), QStringLiteral("Old"));
    }

    void stopped_load_keeps_a_step_for_what_it_changed() {
        start_with(paint_sample);
        const std::string before = code();
        LevelGrid loaded;
        loaded.place_kind(5, Kind::Apple);
        loaded.place_kind(1000, Kind::Mine);
        run_load([&](FrmLoad& window) {
            window.paste_text(QString::fromStdString(level_code(loaded, "Half")));
            int yields = 0;
            // Closed during the apple pass, after cell 5 was read but long before cell 1000.
            window.set_yield([&window, &yields] {
                if (++yields == 200) {
                    window.close();
                }
            });
            QTest::mouseClick(window.findChild<QPushButton*>("cmdLoad"), Qt::LeftButton);
        });
        QCOMPARE(e->window->grid().cell_kind(5), Kind::Apple);
        QCOMPARE(e->window->grid().cell_kind(1000), Kind::Empty);
        QCOMPARE(steps(), 1);
        check_undo_redo(before, code());
    }

    // A second click on Load during a load's yield: whatever the load window makes of it, the
    // whole of it is one step.
    void load_clicked_again_during_a_load_is_one_step() {
        start_with(paint_sample);
        const std::string before = code();
        LevelGrid loaded;
        loaded.place_kind(900, Kind::Stone);
        const std::string text = level_code(loaded, "Twice");
        run_load([&](FrmLoad& window) {
            window.paste_text(QString::fromStdString(text));
            auto* load = window.findChild<QPushButton*>("cmdLoad");
            int yields = 0;
            window.set_yield([load, &yields] {
                if (++yields == 50) {
                    QTest::mouseClick(load, Qt::LeftButton);
                }
                QCoreApplication::processEvents();
            });
            QTest::mouseClick(load, Qt::LeftButton);
        });
        QCOMPARE(code(), text);
        QCOMPARE(steps(), 1);
        check_undo_redo(before, text);
    }

    void load_that_changes_nothing_adds_no_step() {
        // Closed before a load, and closed during the first yield of a load of an empty field.
        run_load([](FrmLoad&) {});
        run_load([](FrmLoad& window) {
            window.paste_text("LEVEL_\t\tDB\t11111111b");
            window.set_yield([&window] { window.close(); });
            QTest::mouseClick(window.findChild<QPushButton*>("cmdLoad"), Qt::LeftButton);
        });
        QCOMPARE(label()->text(), QStringLiteral("LEVEL_"));
        QCOMPARE(steps(), 0);
    }

    // In the level label the keys work on its own text while it has any to undo or redo.
    void level_label_undoes_its_own_text_first() {
        e->click(9);
        const std::string painted = level_code(e->window->grid(), "LEVEL_");
        QLineEdit* box = label();
        box->setFocus();
        box->end(false);
        QTest::keyClicks(box, "7");
        QCOMPARE(box->text(), QStringLiteral("LEVEL_7"));
        undo(box);
        QCOMPARE(box->text(), QStringLiteral("LEVEL_"));
        QCOMPARE(code(), painted);
        undo(box);  // the box has nothing left to undo: the field's step goes
        QCOMPARE(e->window->grid().cell_kind(9), Kind::Empty);
        redo(box);  // nor anything to redo but its own "7"
        QCOMPARE(box->text(), QStringLiteral("LEVEL_7"));
        QCOMPARE(e->window->grid().cell_kind(9), Kind::Empty);
        key(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(e->window->grid().cell_kind(9), Kind::Apple);
    }

    void thousands_of_steps_undo_and_redo() {
        const std::string empty = code();
        std::vector<std::string> codes;
        for (int i = 0; i < 1200; ++i) {
            e->choose(i % 3 == 0 ? "optMine" : "optApple");
            e->click(1 + (i * 7) % kCellCount == kHeadCell ? 1 : 1 + (i * 7) % kCellCount);
            codes.push_back(code());
        }
        const int count = steps();
        QVERIFY(count >= 1000);
        for (int i = count - 1; i > 0; --i) {
            e->window->undo_stack().undo();
        }
        undo();
        QCOMPARE(code(), empty);
        for (int i = 0; i < count; ++i) {
            e->window->undo_stack().redo();
        }
        QCOMPARE(code(), codes.back());
    }

    // Undo and redo repaint the cells they change and no others.
    // A document of several levels: the view, the label box and the undo keys follow the
    // current level, and each level keeps its own steps.
    void each_level_has_its_own_view_label_and_steps() {
        EditorDocument& document = e->window->document();
        std::vector<Level> levels(2);
        levels[0].label = "FIRST";
        levels[1].label = "SECOND";
        levels[1].grid.place_kind(5, Kind::Mine);
        document.replace_levels(std::move(levels));
        QCOMPARE(label()->text(), QString("FIRST"));
        auto* field = e->control<FieldView>("imgD");
        const auto shown = [&] {
            return field->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        QCOMPARE(shown(), render_field(document.levels()[0].grid, false));
        e->click(3);
        QCOMPARE(steps(), 1);

        document.set_current_level(1);
        QCOMPARE(label()->text(), QString("SECOND"));
        QCOMPARE(shown(), render_field(document.levels()[1].grid, false));
        QCOMPARE(steps(), 0);
        undo();
        QCOMPARE(document.levels()[0].grid.cell_kind(3), Kind::Apple);
        e->click(4);
        QCOMPARE(document.levels()[1].grid.cell_kind(4), Kind::Apple);
        QCOMPARE(document.levels()[0].grid.cell_kind(4), Kind::Empty);

        document.set_current_level(0);
        undo();
        QCOMPARE(document.levels()[0].grid.cell_kind(3), Kind::Empty);
        QCOMPARE(document.levels()[1].grid.cell_kind(4), Kind::Apple);
        QCOMPARE(shown(), render_field(document.levels()[0].grid, false));
    }

    // The status line shows the kind that an undo or a redo gives the cell under the pointer;
    // with the pointer off the field it keeps its last text, as the pointer left it.
    void status_line_follows_undo_and_redo() {
        e->click(77);
        // A move within the cell, as a pointer still over it sends.
        e->move(Editor::centre(77) + QPoint(2, 1));
        const QString painted = e->status();
        QVERIFY2(painted.endsWith("tag: apple"), qPrintable(painted));
        undo();
        QCOMPARE(e->status(), painted.chopped(int(qstrlen("apple"))));
        redo();
        QCOMPARE(e->status(), painted);
        // Another cell under the pointer: its own kind, which the undo does not change.
        e->move_to(78);
        const QString other = e->status();
        undo();
        QCOMPARE(e->status(), other);
        redo();
        e->move(QPoint(700, 400));
        undo();
        QCOMPARE(e->status(), other);
    }

    // A dialog opened over the field takes the pointer from it without a move (a Leave while the
    // pointer still stands over the cell): an undo or a redo still shows that cell's new kind.
    // Only a Leave with the pointer off the field keeps the last text.
    void status_line_follows_undo_under_a_window_over_the_field() {
        e->click(77);
        e->move(Editor::centre(77) + QPoint(2, 1));
        const QString painted = e->status();
        QVERIFY2(painted.endsWith("tag: apple"), qPrintable(painted));
        auto* field = e->window->findChild<mazeplot::FieldView*>();
        QVERIFY(field != nullptr);
        const auto leave_with_pointer_at = [&](QPoint where) {
            QCursor::setPos(e->window->mapToGlobal(where));
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(field, &leave);
        };
        leave_with_pointer_at(Editor::centre(77));
        undo();
        QCOMPARE(e->status(), painted.chopped(int(qstrlen("apple"))));
        redo();
        QCOMPARE(e->status(), painted);
        leave_with_pointer_at(QPoint(-50, -50));
        undo();
        QCOMPARE(e->status(), painted);
    }

    void undo_repaints_only_the_changed_cells() {
        auto* field = e->control<FieldView>("imgD");
        e->click(300);
        e->click(301);
        QCoreApplication::processEvents();
        PaintRecorder recorder(field);
        undo();
        QTRY_VERIFY(!recorder.painted.isEmpty());
        QCOMPARE(recorder.painted, QRegion(field->cell_rect(301)));
    }
};

QUILL_WINDOW_TEST_MAIN(TestUndo)

#include "undo_test.moc"
