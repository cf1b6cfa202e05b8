// The load window driven through its controls, offscreen, with a yield that counts the steps
// of a load and can act in the middle of one: close the window, clear or change the text, or
// click Load again.
#include "frm_load.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "field_picture.h"
#include "field_view.h"
#include "level_code_reader.h"
#include "level_code_writer.h"
#include "level_grid.h"
#include "paint_recorder.h"
#include "progress_bar.h"
#include "repaint_hold.h"
#include "test_fields.h"
#include "window_test_main.h"

using namespace mazeplot;
using mazeplot::testing::EventCounter;
using mazeplot::testing::post_click;

namespace {

std::vector<Kind> kinds_of(const LevelGrid& grid) {
    std::vector<Kind> kinds;
    for (int i = 1; i <= kCellCount; ++i) {
        kinds.push_back(grid.cell_kind(i));
    }
    return kinds;
}

int count_of(const LevelGrid& grid, Kind kind) {
    const std::vector<Kind> kinds = kinds_of(grid);
    return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind));
}

// A field with every kind, in the first and last cells, beside the head, and a stone beyond
// the middle of the field, where a mine pass stopped early has not yet reached.
LevelGrid sample_field() {
    LevelGrid grid;
    grid.place_kind(1, Kind::Stone);
    grid.place_kind(2, Kind::Apple);
    grid.place_kind(3, Kind::Mine);
    grid.place_kind(40, Kind::Apple);
    grid.place_kind(442, Kind::Mine);
    grid.place_kind(700, Kind::Apple);
    grid.place_kind(1100, Kind::Stone);
    grid.place_kind(1159, Kind::Mine);
    grid.place_kind(1160, Kind::Stone);
    return grid;
}

QString code_of(const LevelGrid& grid, const std::string& label) {
    return QString::fromStdString(level_code(grid, label));
}

// The label and the field that a load of `text` cut short after `examined` characters of the
// layer passes leaves behind, worked out by the reader without any window.
struct Expected {
    std::string label;
    std::vector<Kind> kinds;
};
Expected load_of_prefix(const std::u16string& text, std::size_t examined) {
    const LabelScan scan = read_level_id(text);
    const std::size_t end = std::min(text.size(), scan.stop - 1 + examined);
    LevelGrid grid;
    const std::string label = load_level_code(grid, std::u16string_view(text).substr(0, end)).label;
    return {label, kinds_of(grid)};
}

// What the window system shows of `widget`: its part of its window's image on the screen.
QImage on_screen(QWidget* widget) {
    QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// What `widget` draws as it stands now.
QImage drawn(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// With line breaks as the two characters CR LF, as the text box counts them.
std::u16string windows_text(const QString& text) {
    QString crlf = text;
    crlf.replace("\r\n", "\n").replace("\n", "\r\n");
    return crlf.toStdU16String();
}

}  // namespace

class TestFrmLoad : public QObject {
    Q_OBJECT

    // A fresh window over a fresh field for each test, with a yield that counts and runs
    // `on_yield` with the count before processing events.
    struct Setup {
        LevelDocument document;
        const LevelGrid& grid = document.grid();
        FrmLoad window{document};
        int yields = 0;
        // How many yields were running at once at most: more than one is a load inside a load.
        int depth = 0;
        int max_depth = 0;
        std::function<void(int)> on_yield;

        Setup() {
            window.set_yield([this] {
                ++yields;
                max_depth = std::max(max_depth, ++depth);
                if (on_yield) {
                    on_yield(yields);
                }
                QCoreApplication::processEvents();
                --depth;
            });
        }
        template <class T>
        T* control(const char* name) {
            T* found = window.findChild<T*>(name);
            if (found == nullptr) {
                qFatal("no control %s", name);
            }
            return found;
        }
        QPlainTextEdit* text1() { return control<QPlainTextEdit>("Text1"); }
        ProgressBar* progress() { return control<ProgressBar>("ProgressBar1"); }
        void open() {
            window.show();
            if (!QTest::qWaitForWindowExposed(&window)) {
                qFatal("the load window was not shown");
            }
        }
        void click(const char* name) {
            QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton);
        }
        void set_text(const QString& text) { text1()->setPlainText(text); }
    };

    std::unique_ptr<Setup> s;

  private slots:
    void init() {
        s = std::make_unique<Setup>();
        s->open();
    }
    void cleanup() { s.reset(); }

    void window_has_its_layout() {
        FrmLoad& w = s->window;
        QCOMPARE(w.objectName(), QString("frmLoad"));
        QCOMPARE(w.windowTitle(), QString("Load Level Data"));
        QCOMPARE(w.size(), QSize(519, 297));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QVERIFY(w.isModal());
        QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);

        struct Place {
            const char* name;
            QRect geometry;
            QString text;
        };
        const Place places[] = {
            {"Text1", {3, 1, 515, 265}, ""},
            {"fraPleaseWait", {108, 51, 289, 110}, ""},
            {"Label1", {2, 13, 284, 36}, "Please wait!"},
            {"Label3", {5, 55, 274, 17}, "Loading Level Code..."},
            {"ProgressBar1", {23, 79, 246, 22}, ""},
            {"cmdLoad", {5, 272, 143, 23}, "Load"},
            {"cmdClear", {154, 272, 85, 23}, "Clear"},
            {"Label2",
             {245, 268, 193, 36},
             "paste code from LEVEL_SEG into the text box, and click \"Load\"."},
            {"cmdClose", {447, 272, 62, 23}, "Close"},
        };
        for (const Place& place : places) {
            auto* widget = w.findChild<QWidget*>(place.name);
            QVERIFY2(widget != nullptr, place.name);
            QCOMPARE(widget->geometry(), place.geometry);
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                QCOMPARE(label->text(), place.text);
            } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
                QCOMPARE(button->text(), place.text);
            }
        }
        auto* frame = s->control<QWidget>("fraPleaseWait");
        for (const char* inside : {"Label1", "Label3", "ProgressBar1"}) {
            QCOMPARE(w.findChild<QWidget*>(inside)->parentWidget(), frame);
        }
        QVERIFY(frame->isHidden());
        QVERIFY(s->control<QLabel>("Label1")->font().bold());
        // Label2 reaches below the client area; all of its wrapped text must show above that.
        const QLabel* label2 = s->control<QLabel>("Label2");
        const QRect wrapped =
            QFontMetrics(label2->font())
                .boundingRect(QRect(0, 0, label2->width(), 1000), Qt::TextWordWrap, label2->text());
        QVERIFY(wrapped.height() <= w.height() - label2->y());
        QVERIFY(!s->text1()->isReadOnly());
    }

    void tab_order_starts_at_the_text_box() {
        QApplication::setActiveWindow(&s->window);
        QVERIFY(QTest::qWaitForWindowActive(&s->window));
        QCOMPARE(QApplication::focusWidget(), s->text1());
        const char* order[] = {"cmdLoad", "cmdClose", "cmdClear", "Text1"};
        for (const char* name : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString(name));
        }
        QVERIFY(s->text1()->toPlainText().isEmpty());
    }

    void load_reads_the_field_and_the_label_back_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("expected_label");
        QTest::addColumn<int>("seed");
        QTest::newRow("default label") << "LEVEL_"
                                       << "LEVEL_" << 0;
        QTest::newRow("digits of the label move no cell") << "LEVEL_10"
                                                          << "LEVEL_10" << 1;
        QTest::newRow("empty label") << ""
                                     << "LEVEL_??" << 2;
        QTest::newRow("label db") << "dB"
                                  << "LEVEL_??" << 3;
    }
    void load_reads_the_field_and_the_label_back() {
        QFETCH(QString, label);
        QFETCH(QString, expected_label);
        QFETCH(int, seed);
        LevelGrid source = sample_field();
        if (seed != 0) {
            std::mt19937 random(static_cast<unsigned>(seed));
            testing::fill_randomly(source, random);
        }
        // Cells that the load must clear first, since the block does not set them.
        s->document.place_kind(5, Kind::Stone);
        s->document.place_kind(6, Kind::Apple);
        const QString code = code_of(source, label.toStdString());
        s->set_text(code);
        int max_seen = -1;
        s->on_yield = [&](int) { max_seen = std::max(max_seen, s->progress()->maximum()); };
        s->click("cmdLoad");

        QCOMPARE(kinds_of(s->grid), kinds_of(source));
        QCOMPARE(s->document.label(), expected_label);
        QVERIFY(!s->window.isVisible());
        QVERIFY(s->window.stop_loading());
        QVERIFY(s->control<QWidget>("fraPleaseWait")->isHidden());
        // Max is the whole text, line breaks as CR LF; one yield after the frame shows and
        // one per character examined, which stops short of the closing line.
        const std::u16string text = windows_text(code);
        QCOMPARE(max_seen, static_cast<int>(text.size()));
        QCOMPARE(s->progress()->value() + 1, s->yields);
        LevelGrid scratch;
        const std::size_t apples_from = read_level_id(text).stop;
        const std::size_t mines_end = load_level_code(scratch, text).stop;
        QCOMPARE(static_cast<std::size_t>(s->progress()->value()), mines_end - apples_from);
        QVERIFY(s->progress()->value() < s->progress()->maximum());
    }

    void load_with_an_empty_text_does_nothing() {
        s->document.place_kind(7, Kind::Mine);
        s->document.set_label("KEEP");
        s->click("cmdLoad");
        QCOMPARE(s->grid.cell_kind(7), Kind::Mine);
        QCOMPARE(s->document.label(), QString("KEEP"));
        QCOMPARE(s->yields, 0);
        QVERIFY(s->window.isVisible());
        QVERIFY(s->control<QWidget>("fraPleaseWait")->isHidden());
    }

    void load_of_text_without_level_code_clears_the_field() {
        s->document.place_kind(7, Kind::Mine);
        s->set_text("hello world 2345");
        s->click("cmdLoad");
        QCOMPARE(count_of(s->grid, Kind::Empty), kCellCount - 1);
        QCOMPARE(s->document.label(), QString("hello"));
        QVERIFY(!s->window.isVisible());
    }

    void close_during_a_pass_keeps_the_cells_set_so_far_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("at_yield");
        // A generated block's apple layer takes its first 1,630 or so characters.
        for (const char* how : {"Close", "Escape", "Shift+Escape on Load", "close box"}) {
            QTest::addRow("apple pass, %s", how) << how << 700;
            QTest::addRow("mine pass, %s", how) << how << 2500;
        }
    }
    void close_during_a_pass_keeps_the_cells_set_so_far() {
        QFETCH(QString, how);
        QFETCH(int, at_yield);
        const LevelGrid source = sample_field();
        const QString code = code_of(source, "LEVEL_7");
        s->set_text(code);
        s->on_yield = [&](int yield) {
            if (yield != at_yield) {
                return;
            }
            if (how == "Close") {
                s->click("cmdClose");
            } else if (how == "Escape") {
                QTest::keyClick(s->text1(), Qt::Key_Escape);
            } else if (how == "Shift+Escape on Load") {
                QTest::keyClick(s->control<QPushButton>("cmdLoad"), Qt::Key_Escape,
                                Qt::ShiftModifier);
            } else {
                s->window.windowHandle()->close();
            }
        };
        s->click("cmdLoad");

        // Seen at once: no further character examined after the yield in which it closed.
        QCOMPARE(s->yields, at_yield);
        QVERIFY(!s->window.isVisible());
        QVERIFY(s->window.stop_loading());
        const Expected expected =
            load_of_prefix(windows_text(code), static_cast<std::size_t>(at_yield - 1));
        QCOMPARE(kinds_of(s->grid), expected.kinds);
        QCOMPARE(s->document.label(), QString::fromStdString(expected.label));
        if (at_yield < 1000) {
            // Part of the apples; no mine, no stone.
            QCOMPARE(s->grid.cell_kind(1), Kind::Apple);
            QCOMPARE(s->grid.cell_kind(2), Kind::Apple);
            QCOMPARE(s->grid.cell_kind(1160), Kind::Empty);
            QCOMPARE(count_of(s->grid, Kind::Mine) + count_of(s->grid, Kind::Stone), 0);
        } else {
            // The apple layer whole, the mine layer up to where it stopped.
            QCOMPARE(s->grid.cell_kind(1), Kind::Stone);
            QCOMPARE(s->grid.cell_kind(3), Kind::Mine);
            QCOMPARE(s->grid.cell_kind(1100), Kind::Apple);
            QCOMPARE(s->grid.cell_kind(1159), Kind::Empty);
            QCOMPARE(s->grid.cell_kind(1160), Kind::Apple);
        }
    }

    void close_during_the_first_yield_keeps_the_label() {
        s->document.place_kind(9, Kind::Apple);
        s->document.set_label("OLD_LABEL");
        s->set_text(code_of(sample_field(), "NEW_LABEL"));
        s->on_yield = [&](int) { s->click("cmdClose"); };
        s->click("cmdLoad");
        QCOMPARE(s->yields, 1);
        QCOMPARE(s->document.label(), QString("OLD_LABEL"));
        QCOMPARE(count_of(s->grid, Kind::Empty), kCellCount - 1);
        QVERIFY(!s->window.isVisible());
    }

    void clear_during_a_load_ends_it_as_a_complete_one() {
        const LevelGrid source = sample_field();
        const QString code = code_of(source, "LEVEL_");
        s->set_text(code);
        const int at_yield = 900;
        s->on_yield = [&](int yield) {
            if (yield == at_yield) {
                s->click("cmdClear");
            }
        };
        s->click("cmdLoad");
        QCOMPARE(s->yields, at_yield);
        QVERIFY(!s->window.isVisible());
        QVERIFY(s->control<QWidget>("fraPleaseWait")->isHidden());
        QCOMPARE(kinds_of(s->grid),
                 load_of_prefix(windows_text(code), static_cast<std::size_t>(at_yield - 1)).kinds);
        QVERIFY(s->grid.cell_kind(2) == Kind::Apple);
    }

    void typing_during_a_load_is_read_at_once() {
        // Only the label and the first cell's digit at first; both layers' other digits are
        // typed in while the load runs.
        const QString start = "LEVEL_\t1";
        QString added;
        for (int i = 0; i < 2 * kCellCount - 1; ++i) {
            added += (i % 3 == 0) ? '1' : '0';
        }
        s->set_text(start);
        bool value_in_range = true;
        s->on_yield = [&](int yield) {
            if (yield == 2) {
                s->text1()->moveCursor(QTextCursor::End);
                s->text1()->insertPlainText(added);
            }
            value_in_range = value_in_range && s->progress()->value() <= s->progress()->maximum();
        };
        s->click("cmdLoad");

        QVERIFY(!s->window.isVisible());
        LevelGrid expected;
        load_level_code(expected, (start + added).toStdU16String());
        QCOMPARE(kinds_of(s->grid), kinds_of(expected));
        // Cell 1 from the digit there at the start, the rest from the typed ones.
        QCOMPARE(s->grid.cell_kind(1), Kind::Apple);
        QCOMPARE(s->grid.cell_kind(2), Kind::Apple);
        QCOMPARE(s->grid.cell_kind(kCellCount - 2), Kind::Mine);
        // The first yield, the TAB after the label, then 2,320 digits.
        QCOMPARE(s->yields, 2 + 2 * kCellCount);
        // The bar keeps the range set at the start and stands full.
        QVERIFY(value_in_range);
        QCOMPARE(s->progress()->maximum(), static_cast<int>(start.size()));
        QCOMPARE(s->progress()->value(), s->progress()->maximum());
    }

    // A click on Load during a load starts it again, after the yield in which the click came,
    // from the text as it then stands: the newest click's load stands, and none runs inside
    // another.
    void second_load_click_during_a_load_starts_it_again() {
        const QString first = code_of(sample_field(), "FIRST");
        LevelGrid second_field;
        std::mt19937 random(42);
        testing::fill_randomly(second_field, random);
        const QString second = code_of(second_field, "SECOND");
        s->set_text(first);
        const int at_yield = 1500;
        s->on_yield = [&](int yield) {
            if (yield == at_yield) {
                s->set_text(second);
                post_click(s->control<QPushButton>("cmdLoad"));
            }
        };
        s->click("cmdLoad");
        QCOMPARE(kinds_of(s->grid), kinds_of(second_field));
        QCOMPARE(s->document.label(), QString("SECOND"));
        QVERIFY(!s->window.isVisible());
        QCOMPARE(s->max_depth, 1);
        // The load started again once: its first yield, then one per character it examined.
        const std::u16string text = windows_text(second);
        LevelGrid scratch;
        const std::size_t examined = load_level_code(scratch, text).stop - read_level_id(text).stop;
        QCOMPARE(static_cast<std::size_t>(s->yields), at_yield + 1 + examined);
        QCOMPARE(s->progress()->maximum(), static_cast<int>(text.size()));
    }

    // A stuck key or an auto-clicker: 10,000 clicks on Load, one in each yield, the text changed
    // before the last. The load starts again each time at the same depth, and the last stands.
    void ten_thousand_clicks_during_a_load() {
        s->set_text(code_of(sample_field(), "FIRST"));
        LevelGrid last_field;
        std::mt19937 random(7);
        testing::fill_randomly(last_field, random);
        const int clicks = 10000;
        s->on_yield = [&](int yield) {
            if (yield == clicks) {
                s->set_text(code_of(last_field, "LAST"));
            }
            if (yield <= clicks) {
                post_click(s->control<QPushButton>("cmdLoad"));
            }
        };
        s->click("cmdLoad");
        QCOMPARE(s->max_depth, 1);
        QVERIFY(s->yields > clicks);
        QCOMPARE(kinds_of(s->grid), kinds_of(last_field));
        QCOMPARE(s->document.label(), QString("LAST"));
        QVERIFY(!s->window.isVisible());
    }

    // Load clicked and the text cleared in one yield: the load ends as a complete one with
    // what it has set, as Clear alone does.
    void click_then_clear_in_one_yield_ends_the_load() {
        s->set_text(code_of(sample_field(), "FIRST"));
        s->on_yield = [&](int yield) {
            if (yield == 900) {
                post_click(s->control<QPushButton>("cmdLoad"));
                post_click(s->control<QPushButton>("cmdClear"));
            }
        };
        s->click("cmdLoad");
        QCOMPARE(s->yields, 900);
        QVERIFY(!s->window.isVisible());
        QVERIFY(s->text1()->toPlainText().isEmpty());
        QCOMPARE(s->grid.cell_kind(2), Kind::Apple);
        QCOMPARE(s->max_depth, 1);
    }

    // A paste of digits without a line break, the box keeping the focus through the load: the
    // box is neither repainted nor its cursor blinked while the text stays as it is, so each
    // step costs the same whatever the box holds. Typing into it repaints it again.
    void long_line_is_left_alone_during_a_load_data() {
        QTest::addColumn<bool>("typing");
        QTest::newRow("text unchanged") << false;
        QTest::newRow("typed into during the load") << true;
    }
    void long_line_is_left_alone_during_a_load() {
        QFETCH(bool, typing);
        QString digits(50'000, '0');
        std::mt19937 random(3);
        for (QChar& c : digits) {
            c = QChar('0' + static_cast<int>(random() % 10));
        }
        s->set_text(digits);
        s->text1()->moveCursor(QTextCursor::End);
        s->text1()->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return s->text1()->hasFocus(); }));
        int paints = 0;
        int blinks = 0;
        EventCounter paint_counter(s->text1()->viewport(), QEvent::Paint, paints);
        QObject* blinker = nullptr;
        for (QObject* child : s->text1()->children()) {
            if (child->inherits("QWidgetTextControl")) {
                blinker = child;
            }
        }
        QVERIFY(blinker != nullptr);
        EventCounter blink_counter(blinker, QEvent::Timer, blinks);
        int paints_before_the_load = -1;
        s->on_yield = [&](int yield) {
            if (yield == 1) {
                paints_before_the_load = paints;
            }
            if (yield == 2) {
                s->text1()->setFocus();
                // Long enough for the cursor to blink a few times.
                QTest::qWait(QGuiApplication::styleHints()->cursorFlashTime());
            }
            if (yield == 3 && typing) {
                QTest::keyClick(s->text1(), Qt::Key_X);
                QTest::qWait(QGuiApplication::styleHints()->cursorFlashTime());
            }
        };
        s->click("cmdLoad");
        QVERIFY(!s->window.isVisible());
        if (typing) {
            QVERIFY(blinks > 0);
            QVERIFY(paints > 0);
        } else {
            QCOMPARE(blinks, 0);
            QCOMPARE(paints, paints_before_the_load);
        }
        // The box is itself again after the load.
        s->open();
        paints = 0;
        s->set_text("LEVEL_");
        QVERIFY(QTest::qWaitFor([&] { return paints > 0; }));
    }

    void text_beyond_sixteen_bit_positions_loads() {
        const LevelGrid source = sample_field();
        // The label's first letter lies past position 98, so the label is empty and the passes
        // begin at that letter, beyond position 32,767.
        const int blanks = 40000;
        const QString code = code_of(source, "LEVEL_");
        s->set_text(QString(blanks, ' ') + code);
        s->click("cmdLoad");
        QCOMPARE(kinds_of(s->grid), kinds_of(source));
        QCOMPARE(s->document.label(), QString(""));
        QVERIFY(!s->window.isVisible());
        QCOMPARE(s->progress()->maximum(), blanks + static_cast<int>(windows_text(code).size()));
        QVERIFY(s->progress()->value() < s->progress()->maximum());
    }

    void main_window_load_button_opens_the_window_modally() {
        s->window.close();
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        testing::Editor editor;
        // Without the load window a click paints; with it open, the same click must not.
        editor.click(6);
        QCOMPARE(editor.window->grid().cell_kind(6), Kind::Apple);
        const LevelGrid source = sample_field();
        const QString code = code_of(source, "LEVEL_3");
        int opened = 0;
        bool empty_on_open = false;
        Kind clicked_cell = Kind::Head;
        std::function<void()> drive = [&] {
            auto* frmLoad = qobject_cast<FrmLoad*>(QApplication::activeModalWidget());
            if (frmLoad == nullptr) {
                return;
            }
            ++opened;
            auto* text1 = frmLoad->findChild<QPlainTextEdit*>("Text1");
            empty_on_open = text1->toPlainText().isEmpty();
            // The main window takes no input while the load window is open.
            editor.click(5);
            clicked_cell = editor.window->grid().cell_kind(5);
            text1->setPlainText(code);
            QTest::mouseClick(frmLoad->findChild<QPushButton*>("cmdLoad"), Qt::LeftButton);
        };
        QTimer::singleShot(0, drive);
        QTest::mouseClick(editor.control<QPushButton>("cmdLoad"), Qt::LeftButton);

        QCOMPARE(opened, 1);
        QVERIFY(empty_on_open);
        QCOMPARE(clicked_cell, Kind::Empty);
        QCOMPARE(kinds_of(editor.window->grid()), kinds_of(source));
        QCOMPARE(editor.control<QLineEdit>("txtLEVEL_ID")->text(), QString("LEVEL_3"));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);

        // Opened again, the text box is empty.
        QTimer::singleShot(0, drive);
        QTest::mouseClick(editor.control<QPushButton>("cmdLoad"), Qt::LeftButton);
        QCOMPARE(opened, 2);
        QVERIFY(empty_on_open);
    }

    // A load gathers the cells and progress steps it changes into a repaint every
    // RepaintHold::kIntervalMs: one looked at after such a wait, in either pass, shows all that
    // has changed so far; a paint asked for between two batches shows the field as it stands;
    // and when the load ends, complete or closed, the field on the screen is the field as loaded
    // at the very next turn of the event loop, with no wait.
    void main_window_shows_a_loads_cells_on_screen_data() {
        QTest::addColumn<int>("close_at");
        QTest::newRow("complete load") << 0;
        QTest::newRow("closed in the mine pass") << 2600;
    }
    void main_window_shows_a_loads_cells_on_screen() {
        QFETCH(int, close_at);
        s->window.close();
        testing::Editor editor;
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        auto* field = editor.control<FieldView>("imgD");
        LevelGrid source = sample_field();
        std::mt19937 random(7);
        testing::fill_randomly(source, random);
        const QString code = code_of(source, "LEVEL_4");
        const QImage empty_field = on_screen(field);
        // The field as its cells now stand, drawn afresh.
        const auto current_field = [&] {
            return render_field(editor.window->grid(), false).convertToFormat(QImage::Format_RGB32);
        };
        // Looks in the apple pass and in the mine pass, each after a batch was let through.
        const std::vector<int> looks = {900, 2300};
        constexpr int kPaintAskedAt = 1500;
        int looked = 0;
        bool asked_paint_shown = false;
        bool field_shown = true;
        bool progress_shown = true;
        bool changed_when_looked = true;
        QTimer::singleShot(0, [&] {
            auto* frmLoad = qobject_cast<FrmLoad*>(QApplication::activeModalWidget());
            QVERIFY(frmLoad != nullptr);
            QVERIFY(QTest::qWaitForWindowExposed(frmLoad));
            // Below the main window, so that on a real screen it hides none of the field.
            frmLoad->move(editor.window->x(), editor.window->frameGeometry().bottom() + 1);
            auto* progress = frmLoad->findChild<ProgressBar*>("ProgressBar1");
            int yields = 0;
            frmLoad->set_yield([&] {
                ++yields;
                if (std::find(looks.begin(), looks.end(), yields) != looks.end()) {
                    QTest::qWait(3 * RepaintHold::kIntervalMs);
                    ++looked;
                    field_shown &= on_screen(field) == current_field();
                    progress_shown &= on_screen(progress) == drawn(progress);
                    changed_when_looked &= on_screen(field) != empty_field;
                }
                if (yields == kPaintAskedAt) {
                    field->repaint();
                    asked_paint_shown = on_screen(field) == current_field();
                }
                if (yields == close_at) {
                    QTest::mouseClick(frmLoad->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
                }
                QCoreApplication::processEvents();
            });
            frmLoad->findChild<QPlainTextEdit*>("Text1")->setPlainText(code);
            QTest::mouseClick(frmLoad->findChild<QPushButton*>("cmdLoad"), Qt::LeftButton);
        });
        QTest::mouseClick(editor.control<QPushButton>("cmdLoad"), Qt::LeftButton);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(looked, static_cast<int>(looks.size()));
        QVERIFY(field_shown);
        QVERIFY(asked_paint_shown);
        QVERIFY(progress_shown);
        QVERIFY(changed_when_looked);
        if (close_at == 0) {
            QCOMPARE(kinds_of(editor.window->grid()), kinds_of(source));
        } else {
            QCOMPARE(
                kinds_of(editor.window->grid()),
                load_of_prefix(windows_text(code), static_cast<std::size_t>(close_at - 1)).kinds);
        }

        QCoreApplication::processEvents();
        QCOMPARE(on_screen(field), current_field());
    }

    void reopening_gives_an_empty_text_box_with_the_focus() {
        s->set_text("LEVEL_ typed before");
        s->click("cmdClose");
        QVERIFY(!s->window.isVisible());
        // Looked at while the window is open modally, then closed with Escape.
        bool modal = false;
        bool empty = false;
        bool focused = false;
        bool stop_cleared = false;
        QTimer::singleShot(0, [&] {
            modal = QApplication::activeModalWidget() == &s->window;
            empty = s->text1()->toPlainText().isEmpty();
            focused = s->window.focusWidget() == s->text1();
            stop_cleared = !s->window.stop_loading();
            s->set_text("typed this time");
            QTest::keyClick(s->text1(), Qt::Key_Escape);
        });
        s->window.exec();
        QVERIFY(modal);
        QVERIFY(empty);
        QVERIFY(focused);
        QVERIFY(stop_cleared);
        QVERIFY(s->window.stop_loading());
        QVERIFY(!s->window.isVisible());

        bool empty_again = false;
        QTimer::singleShot(0, [&] {
            empty_again = s->text1()->toPlainText().isEmpty();
            s->window.close();
        });
        s->window.exec();
        QVERIFY(empty_again);
    }
};

QUILL_WINDOW_TEST_MAIN(TestFrmLoad)

#include "frm_load_test.moc"
