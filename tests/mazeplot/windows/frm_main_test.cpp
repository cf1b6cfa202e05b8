// The main window driven through its controls, offscreen: layout, tools, pointer input on the
// field, the status line, Grid, Clear, the screen check, the home page link and the end of the
// program.
#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>
#include <csignal>

#include "common/widgets/end_signals.h"
#include "editor_fixture.h"
#include "field_view.h"
#include "frame_box.h"
#include "frm_load.h"
#include "frm_output.h"
#include "image_list.h"
#include "level_code_writer.h"
#include "paint_recorder.h"
#include "window_test_main.h"

using namespace mazeplot;
using mazeplot::testing::Editor;
using mazeplot::testing::place;

// Drives the main window with simulated pointer and key events, then compares the grid, the status
// line and the recorded messages with what is expected. Functions ending in _data fill a table,
// and the test of the same name runs once per row and reads its columns with QFETCH. Columns hold
// their values through QMetaType, which is why the enum types used in the tables are declared
// here. Tests that end the program go through run_program, which gives them a real event loop with
// a time limit.
Q_DECLARE_METATYPE(Qt::MouseButton)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)
Q_DECLARE_METATYPE(mazeplot::Kind)

namespace {

using mazeplot::testing::PaintRecorder;

// Receives the addresses that the desktop is asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT

  public:
    // A list rather than a single address, so that a click that opens the page twice shows up as
    // two entries.
    QList<QUrl> opened;

  public slots:
    // QDesktopServices calls this by the name given to setUrlHandler, so it has to stay a slot
    // that takes one QUrl and keep the name "open".
    void open(const QUrl& url) { opened.push_back(url); }
};

// Runs the program's event loop with `action` as its first event; returns the code the loop
// ended with, or -1 when it had not ended after five seconds.
int run_program(const std::function<void()>& action) {
    // The timer is both the time limit and the context of the queued action. As a local it dies
    // when the loop ends, so a late timeout can't end the loop of a later test.
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, &safety, [] { QCoreApplication::exit(-1); });
    safety.start(5000);
    // Queued rather than called directly, because a request to quit has no effect before exec() is
    // running. A normal end gives 0, so callers compare with 0 and a loop that timed out fails
    // with -1.
    QTimer::singleShot(0, &safety, action);
    return QApplication::exec();
}

}  // namespace

// Qt Test runs the private slots as tests, with init before and cleanup after each data row. A row
// therefore gets its own Editor and can't see cells painted, tools chosen or messages recorded by
// an earlier one. The _data functions run before init, so they must not use e.
class TestFrmMain : public QObject {
    Q_OBJECT

    std::unique_ptr<Editor> e;

  private slots:
    // A failed check in here makes Qt Test skip the test body. The resting point (700, 400) is to
    // the right of the field, whose 640 pixels start at x = 0, so this move leaves the status line
    // alone.
    void init() {
        e = std::make_unique<Editor>();
        QVERIFY(QTest::qWaitForWindowExposed(e->window.get()));
        // Key and button state outlive a test; start each one with the pointer at rest.
        e->move(QPoint(700, 400));
    }
    // Runs even when a check has returned early from the test, so the window is gone before the
    // next row creates another.
    void cleanup() { e.reset(); }

    void window_at_start() {
        FrmMain& w = *e->window;
        QCOMPARE(w.windowTitle(), QStringLiteral("Level Editor for Quillrun   version 1.0"));
        QCOMPARE(w.geometry(), QRect(4, 23, 780, 546));
        QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(w.windowFlags() & Qt::WindowMaximizeButtonHint);
        // The status line still holds its initial text, since the pointer has not yet been over
        // the field.
        QCOMPARE(e->status(), QStringLiteral("lblXY"));
        QVERIFY(!e->control<QCheckBox>("chkGrid")->isChecked());
        QCOMPARE(e->control<QLineEdit>("txtLEVEL_ID")->text(), QStringLiteral("LEVEL_"));
        // Apple is chosen because optApple took the focus; no other option is.
        QCOMPARE(w.focusWidget(), e->control<QWidget>("optApple"));
        QVERIFY(e->control<QRadioButton>("optApple")->isChecked());
        for (const char* other : {"optMine", "optStone", "optDelete"}) {
            QVERIFY2(!e->control<QRadioButton>(other)->isChecked(), other);
        }
        QVERIFY(e->messages.empty());
        QCOMPARE(w.grid().cell_kind(kHeadCell), Kind::Head);
    }

    // Places are relative to the parent, not to the window. Frame1 stands at (9, 489), so optApple
    // at (19, 20) inside it appears at (28, 509) in the window.
    void control_places_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("place");
        const QString main = "frmMain";
        QTest::newRow("Label1") << "Label1" << main << "Level ID:" << QRect(662, 19, 45, 13);
        QTest::newRow("txtLEVEL_ID") << "txtLEVEL_ID" << main << "LEVEL_" << QRect(708, 13, 66, 23);
        QTest::newRow("cmdGetTheCode")
            << "cmdGetTheCode" << main << "Generate the Code" << QRect(661, 46, 113, 25);
        QTest::newRow("cmdClear") << "cmdClear" << main << "Clear" << QRect(661, 78, 113, 25);
        QTest::newRow("cmdLoad") << "cmdLoad" << main << "Load" << QRect(661, 110, 113, 25);
        QTest::newRow("chkGrid") << "chkGrid" << main << "Grid" << QRect(677, 153, 81, 17);
        QTest::newRow("Label2") << "Label2" << main
                                << "Hold SHIFT to  draw, or simply click. You can also delete "
                                   "using Right mouse button."
                                << QRect(653, 223, 123, 94);
        QTest::newRow("Frame1") << "Frame1" << main << " What to set? " << QRect(9, 489, 377, 49);
        QTest::newRow("optApple") << "optApple"
                                  << "Frame1"
                                  << "Apple" << QRect(19, 20, 62, 13);
        QTest::newRow("optMine") << "optMine"
                                 << "Frame1"
                                 << "Mine" << QRect(108, 21, 59, 13);
        QTest::newRow("optStone") << "optStone"
                                  << "Frame1"
                                  << "Stone" << QRect(194, 22, 59, 13);
        QTest::newRow("optDelete") << "optDelete"
                                   << "Frame1"
                                   << "Delete" << QRect(293, 22, 78, 13);
        // The size follows from the cells: 40 columns and 29 rows of 16 pixels give 640 x 464,
        // which makes 1160 cells.
        QTest::newRow("imgD") << "imgD" << main << "" << QRect(0, 16, 640, 464);
    }
    void control_places() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QString, text);
        QFETCH(QRect, place);
        // findChild searches the whole tree, so it also finds the option buttons that sit inside
        // Frame1; the next checks then pin down the direct parent.
        QWidget* control = e->window->findChild<QWidget*>(name);
        QVERIFY(control != nullptr);
        QCOMPARE(control->parentWidget()->objectName(), parent);
        QCOMPARE(control->geometry(), place);
        auto* frame = dynamic_cast<FrameBox*>(control);
        // A FrameBox is asked for its caption. Other controls are read through the Qt property
        // "text", which labels, edits and buttons share, so no cast per type is needed. A control
        // without that property gives an empty string.
        QCOMPARE(frame != nullptr ? frame->caption() : control->property("text").toString(), text);
    }

    // The labels that size themselves keep their places and their look.
    void labels_sized_to_their_text() {
        QLabel* xy = e->control<QLabel>("lblXY");
        QCOMPARE(xy->pos(), QPoint(86, -2));
        QVERIFY(QFontInfo(xy->font()).fixedPitch());
        // Replaces the short initial text with a full status line; the width must follow the new
        // text, which the next check compares with the size hint.
        e->move_to(1160);
        QCOMPARE(xy->width(), xy->sizeHint().width());

        QLabel* url = e->control<QLabel>("lblURL");
        QCOMPARE(url->pos(), QPoint(474, 507));
        QCOMPARE(url->size(), url->sizeHint());
        // The two literals join at compile time, so the expected text is one space followed by the
        // address.
        QCOMPARE(url->text(), QStringLiteral(" " MAZEPLOT_HOME_PAGE));
        QCOMPARE(url->palette().color(url->backgroundRole()), QColor(255, 255, 192));
        QCOMPARE(url->palette().color(url->foregroundRole()), QColor(0, 0, 255));
        QVERIFY(url->autoFillBackground());
        QVERIFY(url->font().bold());
        QCOMPARE(url->cursor().shape(), Qt::PointingHandCursor);
    }

    void home_page_opens_on_a_click() {
        UrlCatcher catcher;
        const QUrl address(QStringLiteral(MAZEPLOT_HOME_PAGE));
        // The handler replaces the desktop's own for this scheme throughout the process, so no
        // browser starts while it is set.
        QDesktopServices::setUrlHandler(address.scheme(), &catcher, "open");
        QLabel* url = e->control<QLabel>("lblURL");
        QTest::mouseClick(url, Qt::RightButton);
        QVERIFY(catcher.opened.isEmpty());
        QTest::mouseClick(url, Qt::LeftButton);
        // Removed before the comparison, because a failing QCOMPARE returns at once and would
        // leave the handler set for the tests that follow.
        QDesktopServices::unsetUrlHandler(address.scheme());
        QCOMPARE(catcher.opened, QList<QUrl>{address});
    }

    // Tab walks the controls in their order; the options are one stop, at the chosen Apple.
    void tab_order_stops_at_the_chosen_option() {
        // QApplication::focusWidget() is null while no window is active, and the key presses below
        // are sent to whatever it returns.
        e->window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e->window.get()));
        // The walk starts at optApple, which has the focus from the start. Six Tabs visit the five
        // other stops and come back to it, which shows that the order is a closed circle and that
        // optMine, optStone and optDelete are not stops.
        const QStringList expected = {"cmdGetTheCode", "cmdClear", "cmdLoad",
                                      "txtLEVEL_ID",   "chkGrid",  "optApple"};
        QStringList reached;
        for (int i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(reached, expected);
        QVERIFY(e->control<QRadioButton>("optApple")->isChecked());
        QVERIFY(!e->control<QRadioButton>("optStone")->isChecked());
    }

    // Each row gives the tool, the kind in the cell beforehand, the button with its modifiers, and
    // the kind expected afterwards. Where a cell starts non-empty, its kind differs from the
    // tool's result or is the one to be erased, so a press that did nothing would fail.
    void press_paints_or_erases_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<Kind>("before");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<Kind>("after");
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        QTest::newRow("left paints the tool")
            << "optMine" << Kind::Empty << Qt::LeftButton << none << Kind::Mine;
        QTest::newRow("middle paints like left")
            << "optApple" << Kind::Stone << Qt::MiddleButton << none << Kind::Apple;
        QTest::newRow("a side button paints too")
            << "optStone" << Kind::Empty << Qt::XButton1 << none << Kind::Stone;
        QTest::newRow("right erases whatever the tool")
            << "optApple" << Kind::Apple << Qt::RightButton << none << Kind::Empty;
        QTest::newRow("Delete with the left button erases")
            << "optDelete" << Kind::Mine << Qt::LeftButton << none << Kind::Empty;
        QTest::newRow("the shift state plays no part in a press")
            << "optStone" << Kind::Mine << Qt::LeftButton
            << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier) << Kind::Stone;
        QTest::newRow("right with Shift still erases")
            << "optStone" << Kind::Stone << Qt::RightButton
            << Qt::KeyboardModifiers(Qt::ShiftModifier) << Kind::Empty;
    }
    void press_paints_or_erases() {
        QFETCH(QString, tool);
        QFETCH(Kind, before);
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(Kind, after);
        // An ordinary cell away from the head and the edges: 516 / 40 = 12 remainder 36, so row 13
        // and column 36. Its right neighbour 518 is checked too, to catch a press that spills
        // over.
        const int cell = 517;
        // A new editor's cells are empty apart from the head, so only other kinds have to be
        // placed.
        if (before != Kind::Empty) {
            place(*e->window, cell, before);
        }
        e->choose(qPrintable(tool));
        e->click(cell, button, modifiers);
        QCOMPARE(e->window->grid().cell_kind(cell), after);
        QCOMPARE(e->window->grid().cell_kind(cell + 1), Kind::Empty);
        QVERIFY(e->messages.empty());
    }

    // Cells are numbered from 1, row by row; columns count from 0 and rows from 1. For cell 52, 51
    // / 40 = 1 remainder 11, which gives y 2 and x 11. The head, 441, gives 440 / 40 = 11
    // remainder 0, so y 12 and x 0. The numbers are padded with spaces, so the spacing in the
    // expected text matters.
    void status_line_follows_the_pointer_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first cell") << 1 << "x:  0  y:  1      VB ID:   1   tag: ";
        QTest::newRow("head") << kHeadCell << "x:  0  y: 12      VB ID: 441   tag: head";
        QTest::newRow("last cell") << kCellCount << "x: 39  y: 29      VB ID: 1160   tag: ";
        QTest::newRow("two-digit column") << 52 << "x: 11  y:  2      VB ID:  52   tag: ";
    }
    void status_line_follows_the_pointer() {
        QFETCH(int, cell);
        QFETCH(QString, expected);
        e->move_to(cell);
        QCOMPARE(e->status(), expected);
        // Leaving the field keeps the last text.
        e->move(QPoint(700, 400));
        // The text must be identical to the one before the pointer left, not merely non-empty.
        QCOMPARE(e->status(), expected);
        QVERIFY(e->messages.empty());
    }

    // The status line shows the kind from before the move painted; the next move shows the new.
    void shift_move_paints_after_the_status_line() {
        // A plain move first: it reports cell 2 but must not paint it, which the last check of
        // this test confirms.
        e->move_to(2);
        e->move_to(3, Qt::ShiftModifier);
        QCOMPARE(e->status(), QStringLiteral("x:  2  y:  1      VB ID:   3   tag: "));
        QCOMPARE(e->window->grid().cell_kind(3), Kind::Apple);
        // Two pixels off the centre is still inside the 16-pixel cell, so this is a second move
        // over cell 3 and not a move to a neighbour. It reports the apple that the previous move
        // painted.
        e->move(Editor::centre(3) + QPoint(2, 2), Qt::ShiftModifier);
        QCOMPARE(e->status(), QStringLiteral("x:  2  y:  1      VB ID:   3   tag: apple"));
        QCOMPARE(e->window->grid().cell_kind(2), Kind::Empty);
    }

    // The cells start as mines, so "mine" in the last column means that the move painted nothing.
    // Ctrl or Alt beside Shift blocks painting, while the keypad modifier is ignored.
    void shift_state_must_be_shift_alone_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<Kind>("after");
        using M = Qt::KeyboardModifiers;
        QTest::newRow("no key") << "optApple" << M(Qt::NoModifier) << Kind::Mine;
        QTest::newRow("Shift") << "optApple" << M(Qt::ShiftModifier) << Kind::Apple;
        QTest::newRow("Shift with Ctrl")
            << "optApple" << M(Qt::ShiftModifier | Qt::ControlModifier) << Kind::Mine;
        QTest::newRow("Shift with Alt")
            << "optApple" << M(Qt::ShiftModifier | Qt::AltModifier) << Kind::Mine;
        QTest::newRow("Ctrl") << "optApple" << M(Qt::ControlModifier) << Kind::Mine;
        QTest::newRow("Shift with Delete chosen")
            << "optDelete" << M(Qt::ShiftModifier) << Kind::Empty;
        QTest::newRow("Shift from the keypad")
            << "optStone" << M(Qt::ShiftModifier | Qt::KeypadModifier) << Kind::Stone;
    }
    void shift_state_must_be_shift_alone() {
        QFETCH(QString, tool);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(Kind, after);
        // Row 20, column 10 is cell 19 * 40 + 10 + 1 = 771, so the three cells are 771 to 773.
        const int first = cell_index(20, 10);
        for (int c = 0; c < 3; ++c) {
            place(*e->window, first + c, Kind::Mine);
        }
        e->choose(qPrintable(tool));
        for (int c = 0; c < 3; ++c) {
            e->move_to(first + c, modifiers);
        }
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(e->window->grid().cell_kind(first + c), after);
        }
        // The same text is right for every row, whether or not the move painted. The pointer ends
        // on cell 773, and the status line is written before painting, so it shows the mine that
        // was there.
        QCOMPARE(e->status(), QStringLiteral("x: 12  y: 20      VB ID: 773   tag: mine"));
    }

    // From a press to its release the pressed cell gets every event, even over other cells or
    // off the field; after the release the pointer reaches the cells again.
    void pressed_cell_owns_the_pointer_until_release() {
        // Row 5, column 5 is cell 4 * 40 + 5 + 1 = 166; column 9 of the same row is 170. These
        // numbers tell in the status texts which cell received an event.
        const int pressed = cell_index(5, 5);
        const int other = cell_index(5, 9);
        e->choose("optMine");
        e->move_to(pressed);
        QTest::mousePress(e->handle(), Qt::LeftButton, Qt::NoModifier, Editor::centre(pressed));
        QCOMPARE(e->window->grid().cell_kind(pressed), Kind::Mine);
        // Changing the tool while the button is down makes the next event visible: a Shift move
        // over cell 170 paints stone into cell 166 and leaves 170 empty. The status still says
        // mine, because it is written before the painting.
        e->choose("optStone");
        e->move_to(other, Qt::ShiftModifier);
        QCOMPARE(e->status(), QStringLiteral("x:  5  y:  5      VB ID: 166   tag: mine"));
        QCOMPARE(e->window->grid().cell_kind(other), Kind::Empty);
        QCOMPARE(e->window->grid().cell_kind(pressed), Kind::Stone);
        // This point lies outside the field, yet cell 166 still reports, now with the stone it was
        // given by the previous move.
        e->move(QPoint(720, 300), Qt::ShiftModifier);
        QCOMPARE(e->status(), QStringLiteral("x:  5  y:  5      VB ID: 166   tag: stone"));
        // The release happens off the field as well and must still free the pointer; otherwise the
        // Shift move below would go to cell 166 again.
        QTest::mouseRelease(e->handle(), Qt::LeftButton, Qt::NoModifier, QPoint(720, 300));

        e->move_to(other, Qt::ShiftModifier);
        QCOMPARE(e->status(), QStringLiteral("x:  9  y:  5      VB ID: 170   tag: "));
        QCOMPARE(e->window->grid().cell_kind(other), Kind::Stone);
    }

    void head_refuses_every_event_that_reaches_it() {
        FrmMain& w = *e->window;
        // Built from data and size, so the conversion does not depend on a terminating zero.
        const QString refusal =
            QString::fromUtf8(kHeadRefusal.data(), static_cast<qsizetype>(kHeadRefusal.size()));
        e->click(kHeadCell, Qt::LeftButton);
        // One refusal for a whole click: the press is refused and the release adds nothing.
        QCOMPARE(e->refusals(), 1);
        QCOMPARE(e->messages.back().text, refusal);
        QCOMPARE(e->messages.back().buttons, common::MessageButtons::Ok);
        e->click(kHeadCell, Qt::RightButton);
        QCOMPARE(e->refusals(), 2);
        e->click(kHeadCell, Qt::MiddleButton);
        QCOMPARE(e->refusals(), 3);
        // A plain move only reports; each Shift move over the head is refused once more.
        e->move_to(kHeadCell);
        QCOMPARE(e->refusals(), 3);
        // Both points stay within the head's cell, one and three pixels right of its centre. They
        // are two separate moves and add one refusal each, from 3 to 5.
        e->move(Editor::centre(kHeadCell) + QPoint(1, 0), Qt::ShiftModifier);
        e->move(Editor::centre(kHeadCell) + QPoint(3, 0), Qt::ShiftModifier);
        QCOMPARE(e->refusals(), 5);
        QCOMPARE(e->status(), QStringLiteral("x:  0  y: 12      VB ID: 441   tag: head"));
        QCOMPARE(w.grid().cell_kind(kHeadCell), Kind::Head);
        // The total equals the number of refusals, so no other message was shown on the way.
        QCOMPARE(static_cast<int>(e->messages.size()), 5);
    }

    // Answers are stored as int, a type Qt already knows, and cast back to a StandardButton in the
    // test.
    void clear_asks_first_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("No keeps the field") << int(QMessageBox::No) << false;
        QTest::newRow("Yes clears it") << int(QMessageBox::Yes) << true;
    }
    void clear_asks_first() {
        QFETCH(int, answer);
        QFETCH(bool, cleared);
        const LevelGrid& grid = e->window->grid();
        // The first cell, the one right after the head and the last cell are filled, so a clear
        // that stops at the head or misses an end of the range is noticed.
        place(*e->window, 1, Kind::Apple);
        place(*e->window, kHeadCell + 1, Kind::Stone);
        place(*e->window, kCellCount, Kind::Mine);
        e->choose("optStone");
        e->answer = static_cast<QMessageBox::StandardButton>(answer);
        QTest::mouseClick(e->control<QPushButton>("cmdClear"), Qt::LeftButton);
        QCOMPARE(static_cast<int>(e->messages.size()), 1);
        QCOMPARE(e->messages[0].text, QStringLiteral("Are you sure you want to clean the map?"));
        QCOMPARE(e->messages[0].buttons, common::MessageButtons::YesNo);
        QCOMPARE(grid.cell_kind(1), cleared ? Kind::Empty : Kind::Apple);
        QCOMPARE(grid.cell_kind(kHeadCell + 1), cleared ? Kind::Empty : Kind::Stone);
        QCOMPARE(grid.cell_kind(kCellCount), cleared ? Kind::Empty : Kind::Mine);
        // The head must stay whichever answer is given; clearing does not empty its cell.
        QCOMPARE(grid.cell_kind(kHeadCell), Kind::Head);
    }

    // Borders are read off the drawn field: a cell's corner pixel is black with Grid ticked
    // and shows the picture without it.
    void grid_borders_on_and_off() {
        auto* field = e->control<FieldView>("imgD");
        QCheckBox* grid_box = e->control<QCheckBox>("chkGrid");
        const QColor navy(0, 0, 128);
        // The two ends of the first row, the head, a cell in the middle (row 18, column 19) and
        // the last cell.
        const int cells[] = {1, 40, kHeadCell, 700, kCellCount};
        // Every call draws the field anew, so the colours reflect the current state of Grid.
        // bottomRight() of a QRect is the last pixel inside it, for example (15, 15) for a 16 x 16
        // rectangle at (0, 0), so the last cell's corner is still within the image.
        auto corners = [&] {
            const QImage image = field->grab().toImage();
            QList<QColor> colours;
            for (int cell : cells) {
                const QRect r = field->cell_rect(cell);
                colours << image.pixelColor(r.topLeft()) << image.pixelColor(r.bottomRight());
            }
            return colours;
        };
        for (const QColor& c : corners()) {
            QCOMPARE(c, navy);
        }
        QTest::mouseClick(grid_box, Qt::LeftButton);
        QVERIFY(grid_box->isChecked());
        for (const QColor& c : corners()) {
            QCOMPARE(c, QColor(Qt::black));
        }
        // A second click has to bring the pictures' navy corners back, so the borders are not left
        // behind on the field.
        QTest::mouseClick(grid_box, Qt::LeftButton);
        for (const QColor& c : corners()) {
            QCOMPARE(c, navy);
        }
    }

    // A painted cell is repainted alone.
    void only_the_changed_cell_is_repainted() {
        auto* field = e->control<FieldView>("imgD");
        // The pointer is moved there and pending events are handled before recording starts, so
        // repaints caused by the move or by showing the window are not counted.
        e->move_to(300);
        QCoreApplication::processEvents();
        PaintRecorder recorder(field);
        e->click(300);
        // A repaint arrives through the event loop some time after the click, so the check is
        // repeated until a paint is seen or the time runs out.
        QTRY_VERIFY(!recorder.painted.isEmpty());
        QCOMPARE(recorder.painted, QRegion(field->cell_rect(300)));
        const QImage image = field->grab(field->cell_rect(300)).toImage();
        const QImage apple = ImageList().picture(Kind::Apple);
        // QImage comparison also depends on the pixel format, so both sides are brought to the
        // same one first.
        QCOMPARE(image.convertToFormat(QImage::Format_RGB32),
                 apple.convertToFormat(QImage::Format_RGB32));
    }

    // Load opens the load window over this one, modally, and returns when it closes.
    void load_opens_the_load_window_modally() {
        bool opened = false;
        // Queued before the click, because the click does not return until the load window has
        // closed. The function runs inside that window's own event loop, where it inspects the
        // window and closes it.
        QTimer::singleShot(0, [&] {
            auto* load = qobject_cast<FrmLoad*>(QApplication::activeModalWidget());
            opened = load != nullptr && load->isModal() && load->parentWidget() == e->window.get();
            if (load != nullptr) {
                load->close();
            }
        });
        QTest::mouseClick(e->control<QPushButton>("cmdLoad"), Qt::LeftButton);
        QVERIFY(opened);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // Without a message function of its own the window shows real boxes: no icon, the title
    // "mazeplot", OK, or Yes and No with Yes the default; lines broken where CR LF stands.
    void real_message_boxes() {
        // Only the screen size is supplied, large enough to avoid the start-up warning, so the
        // first box to appear is the one this test provokes.
        FrmMainServices services;
        services.screen_size = [] { return QSize(1024, 768); };
        FrmMain window(services);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The starting values are ones the checks do not expect, such as the Information icon, so
        // a box that never appeared fails. For the second box the differing buttons serve the same
        // purpose, since seen still holds the first box until then.
        struct Seen {
            QString title, text;
            QMessageBox::Icon icon = QMessageBox::Information;
            QMessageBox::StandardButtons buttons;
            QMessageBox::StandardButton default_button = QMessageBox::NoButton;
        } seen;
        auto answer_with_enter = [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            // Everything is copied before Enter is sent, because that key closes the box.
            seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                    box->standardButton(box->defaultButton())};
            QTest::keyClick(box, Qt::Key_Return);
        };

        QTimer::singleShot(0, answer_with_enter);
        // The press on the head brings up the box, so this call returns only after the queued
        // function has answered it. That is why the timer is started first.
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          Editor::centre(kHeadCell));
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                            Editor::centre(kHeadCell));
        QCOMPARE(seen.title, QStringLiteral("mazeplot"));
        QCOMPARE(seen.icon, QMessageBox::NoIcon);
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QString refusal =
            QString::fromUtf8(kHeadRefusal.data(), static_cast<qsizetype>(kHeadRefusal.size()));
        // replace() changes the string in place, which is why refusal is not const here. The box
        // is expected to have plain line feeds where the message has CR LF.
        QCOMPARE(seen.text, refusal.replace("\r\n", "\n"));

        // Puts an apple in cell 9, so that its disappearance at the end proves that Enter chose
        // Yes and that the answer was acted on.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, Editor::centre(9));
        QCOMPARE(window.grid().cell_kind(9), Kind::Apple);
        QTimer::singleShot(0, answer_with_enter);
        QTest::mouseClick(window.findChild<QPushButton*>("cmdClear"), Qt::LeftButton);
        QCOMPARE(seen.title, QStringLiteral("mazeplot"));
        QCOMPARE(seen.icon, QMessageBox::NoIcon);
        QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(seen.default_button, QMessageBox::Yes);
        QCOMPARE(seen.text, QStringLiteral("Are you sure you want to clean the map?"));
        QCOMPARE(window.grid().cell_kind(9), Kind::Empty);
    }

    // Width and height are tested separately at the limit: 800 x 600 itself passes, while 799 x
    // 600 and 1024 x 599 each miss it in one dimension by one pixel.
    void screen_check_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("warned");
        QTest::newRow("800 x 600 passes") << QSize(800, 600) << false;
        QTest::newRow("large screen") << QSize(1920, 1080) << false;
        QTest::newRow("one pixel too narrow") << QSize(799, 600) << true;
        QTest::newRow("one pixel too low") << QSize(1024, 599) << true;
        QTest::newRow("small") << QSize(640, 480) << true;
    }
    void screen_check() {
        QFETCH(QSize, screen);
        QFETCH(bool, warned);
        // A second editor beside the one from init, because the screen size is given when the
        // editor is created.
        Editor small(screen);
        if (warned) {
            QCOMPARE(static_cast<int>(small.messages.size()), 1);
            QCOMPARE(small.messages[0].text,
                     QStringLiteral("Level Editor requires resolution 800x600 or more!\r\n\r\n"
                                    "You won't be able to work otherwise"));
            QCOMPARE(small.messages[0].buttons, common::MessageButtons::Ok);
        } else {
            QVERIFY(small.messages.empty());
        }
        // The editor works as usual afterwards.
        QVERIFY(QTest::qWaitForWindowExposed(small.window.get()));
        small.click(5);
        QCOMPARE(small.window->grid().cell_kind(5), Kind::Apple);
    }

    // Enter or Return on the command button that has the focus presses it, in each of the
    // editor's windows; a key held down presses it once, when it is let go.
    void enter_presses_the_focused_button_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::newRow("main, Generate the Code") << "frmMain"
                                                 << "cmdGetTheCode" << int(Qt::Key_Return);
        QTest::newRow("main, Clear") << "frmMain"
                                     << "cmdClear" << int(Qt::Key_Return);
        QTest::newRow("main, Load, keypad Enter") << "frmMain"
                                                  << "cmdLoad" << int(Qt::Key_Enter);
        QTest::newRow("output, Cut") << "frmOutput"
                                     << "cmdCut" << int(Qt::Key_Return);
        QTest::newRow("output, Close") << "frmOutput"
                                       << "cmdClose" << int(Qt::Key_Enter);
        QTest::newRow("load, Load") << "frmLoad"
                                    << "cmdLoad" << int(Qt::Key_Return);
        QTest::newRow("load, Clear") << "frmLoad"
                                     << "cmdClear" << int(Qt::Key_Return);
        QTest::newRow("load, Close") << "frmLoad"
                                     << "cmdClose" << int(Qt::Key_Enter);
    }
    void enter_presses_the_focused_button() {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(int, key);
        // Generating the code first makes the output window exist, so that its buttons can be
        // found in the rows that name it.
        QTest::mouseClick(e->control<QPushButton>("cmdGetTheCode"), Qt::LeftButton);
        LevelDocument loaded;
        // Has a document of its own, so loading and clearing here do not touch the main window's
        // level. It stands on the stack with the main window as parent; it is destroyed when the
        // test returns, before cleanup destroys that window, so the parent never deletes it.
        FrmLoad frmLoad(loaded, e->window.get());
        QWidget* owner = e->window.get();
        if (window == "frmOutput") {
            owner = e->window->frmOutput();
        } else if (window == "frmLoad") {
            frmLoad.show();
            owner = &frmLoad;
        }
        // A guarded pointer: it turns null if the button is destroyed as a result of being
        // pressed.
        QPointer<QPushButton> target = owner->findChild<QPushButton*>(button);
        QVERIFY(target);
        target->setFocus(Qt::TabFocusReason);
        QSignalSpy pressed(target.data(), &QAbstractButton::clicked);
        // Load opens its window modally; each one that opens is closed again at once.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
        });
        // With an interval of zero it fires on each turn of the event loop, including the nested
        // loop of a modal window. Without it, the key release on the main window's Load would not
        // return.
        closer.start(0);

        // Held down: the press, the window system's repeats, and then the release.
        QTest::keyPress(target.data(), Qt::Key(key));
        for (int i = 0; i < 3; ++i) {
            // A held key arrives as pairs of release and press marked as repeats, the last
            // argument of QKeyEvent. A button that reacted to every release would already count
            // three clicks before the real one.
            for (QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
                QKeyEvent repeat(type, key, Qt::NoModifier, QString(), true);
                QApplication::sendEvent(target.data(), &repeat);
            }
        }
        // Nothing may have been pressed yet: the first press and the three repeat pairs do not
        // count, only the real release below does.
        QCOMPARE(pressed.count(), 0);
        QTest::keyRelease(target.data(), Qt::Key(key));
        QCOMPARE(pressed.count(), 1);
    }

    // Enter with Ctrl, or on a control that is no command button, presses nothing.
    void enter_elsewhere_presses_nothing() {
        auto* generate = e->control<QPushButton>("cmdGetTheCode");
        QSignalSpy pressed(generate, &QAbstractButton::clicked);
        generate->setFocus(Qt::TabFocusReason);
        QTest::keyClick(generate, Qt::Key_Return, Qt::ControlModifier);
        for (const char* name : {"txtLEVEL_ID", "chkGrid", "optMine"}) {
            QTest::keyClick(e->control<QWidget>(name), Qt::Key_Return);
        }
        QCOMPARE(pressed.count(), 0);
        // The output window is created by generating code, so its absence is a second sign that
        // the button was not pressed.
        QVERIFY(e->window->frmOutput() == nullptr);
        QVERIFY(!e->control<QCheckBox>("chkGrid")->isChecked());
    }

    void escape_ends_the_program_data() {
        QTest::addColumn<QString>("focus");
        QTest::newRow("from the level label") << "txtLEVEL_ID";
        QTest::newRow("from an option button") << "optMine";
        QTest::newRow("from a button") << "cmdClear";
        QTest::newRow("from the window") << "frmMain";
    }
    void escape_ends_the_program() {
        QFETCH(QString, focus);
        // Opens the output window as well, so the test shows that Escape closes both and not just
        // the window that received the key.
        QTest::mouseClick(e->control<QPushButton>("cmdGetTheCode"), Qt::LeftButton);
        QPointer<FrmOutput> output = e->window->frmOutput();
        QVERIFY(output && output->isVisible());
        QWidget* target =
            focus == "frmMain" ? e->window.get() : e->window->findChild<QWidget*>(focus);
        target->setFocus();
        bool sent = false;
        // Shift is held with Escape to show that the modifier does not prevent the end. The result
        // 0 means the loop ended by itself, and sent confirms that it did so after the key had
        // been delivered.
        QCOMPARE(run_program([&] {
                     QTest::keyClick(target, Qt::Key_Escape, Qt::ShiftModifier);
                     sent = true;
                 }),
                 0);
        QVERIFY(sent);
        QVERIFY(!e->window->isVisible());
        // Either outcome is accepted: the output window may have been destroyed, which makes the
        // guarded pointer null, or merely hidden.
        QVERIFY(!output || !output->isVisible());
    }

    // Escape in the middle of a run ends it within the row, with the program.
    void escape_during_a_run_ends_it() {
        // The key is sent from within the run, at its seventh yield, while the click that started
        // the run has not yet returned.
        e->on_yield = [&](int yield) {
            if (yield == 7) {
                QTest::keyClick(e->control<QWidget>("txtLEVEL_ID"), Qt::Key_Escape);
            }
        };
        QCOMPARE(run_program([&] {
                     QTest::mouseClick(e->control<QPushButton>("cmdGetTheCode"), Qt::LeftButton);
                 }),
                 0);
        // Still seven yields at the end, so the run did not reach another one after the Escape.
        QCOMPARE(e->yields, 7);
        QVERIFY(!e->window->isVisible());
        QVERIFY(!e->window->frmOutput() || !e->window->frmOutput()->isVisible());
    }

    void closing_the_window_ends_the_program() {
        QTest::mouseClick(e->control<QPushButton>("cmdGetTheCode"), Qt::LeftButton);
        QPointer<FrmOutput> output = e->window->frmOutput();
        bool sent = false;
        QCOMPARE(run_program([&] {
                     // Closes through the window handle, the way a request from the window system
                     // comes in, rather than through the widget.
                     e->handle()->close();
                     sent = true;
                 }),
                 0);
        QVERIFY(sent);
        QVERIFY(!e->window->isVisible());
        QVERIFY(!output || !output->isVisible());
    }

    // SIGTERM, SIGHUP and SIGINT end the program as Escape does: the windows close and the unsaved
    // level is kept in last-level.inc.
    void end_signals_end_the_program_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void end_signals_end_the_program() {
        QFETCH(int, signal);
        // A file left by an earlier run would otherwise satisfy the check at the end.
        QFile::remove(e->window->last_level_file());
        // Must exist before the signal is raised: by default each of these signals kills the
        // process, and the test program with it.
        const common::EndSignals end_signals([this] { e->window->close(); });
        e->click(12);
        // The expected text is taken before the end, from the level with cell 12 painted and the
        // label then in use.
        const std::string painted =
            level_code(e->window->grid(), e->window->document().label().toStdString());
        // The signal is raised from inside the event loop, so the close it leads to can end that
        // loop with 0.
        QCOMPARE(run_program([&] { QCOMPARE(::raise(signal), 0); }), 0);
        QVERIFY(!e->window->isVisible());
        QFile kept(e->window->last_level_file());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The file is opened without text translation, so line breaks are compared byte for byte
        // with the generated code.
        QCOMPARE(kept.readAll().toStdString(), painted);
    }
};

// UrlCatcher and TestFrmMain carry Q_OBJECT in a .cpp file, so the moc output has to be included
// after them, as done below.
QUILL_WINDOW_TEST_MAIN(TestFrmMain)

#include "frm_main_test.moc"
