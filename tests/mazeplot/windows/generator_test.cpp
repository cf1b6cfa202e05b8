// "Generate the Code" through the real main and output windows, offscreen, with a yield that
// counts the rows and can act in the middle of a run: close the output window in each of its
// ways, paint a cell, or click "Generate the Code" again.
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

#include "editor_fixture.h"
#include "frame_box.h"
#include "frm_output.h"
#include "level_code_writer.h"
#include "progress_bar.h"
#include "test_folder.h"
#include "window_test_main.h"

using namespace mazeplot;
using mazeplot::testing::drop_file;
using mazeplot::testing::Editor;
using mazeplot::testing::place;
using mazeplot::testing::post_click;

namespace {

const QString kUntouched = QStringLiteral("clipboard before the run");

QString code_of(const LevelGrid& grid, const QString& label) {
    return QString::fromStdString(level_code(grid, label.toStdString()));
}

// How a user closes the output window.
enum class CloseBy { CloseButton, Escape, CloseBox };

template <typename Control>
Control* part(const QWidget& window, const char* name) {
    auto* control = window.findChild<Control*>(QLatin1String(name));
    if (control == nullptr) {
        qFatal("no control %s", name);
    }
    return control;
}

void close_output(FrmOutput& output, CloseBy how) {
    switch (how) {
        case CloseBy::CloseButton:
            QTest::mouseClick(part<QPushButton>(output, "cmdClose"), Qt::LeftButton);
            break;
        case CloseBy::Escape:
            QTest::keyClick(part<QPlainTextEdit>(output, "Text1"), Qt::Key_Escape);
            break;
        case CloseBy::CloseBox:
            output.windowHandle()->close();
            break;
    }
}

}  // namespace

Q_DECLARE_METATYPE(CloseBy)

class TestGenerator : public QObject {
    Q_OBJECT

    std::unique_ptr<Editor> e;

    void generate() const {
        QTest::mouseClick(e->control<QPushButton>("cmdGetTheCode"), Qt::LeftButton);
    }
    FrmOutput* output() const { return e->window->frmOutput(); }
    template <typename Control>
    Control* in_output(const char* name) const {
        return part<Control>(*output(), name);
    }
    ProgressBar* progress() const { return in_output<ProgressBar>("ProgressBar1"); }
    QPushButton* cut() const { return in_output<QPushButton>("cmdCut"); }
    QPlainTextEdit* box() const { return in_output<QPlainTextEdit>("Text1"); }
    // Lets a closed output window finish going away.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void expect_complete_run(const QString& label) const {
        QVERIFY(output() != nullptr);
        QVERIFY(output()->isVisible());
        QCOMPARE(output()->text(), code_of(e->window->grid(), label));
        QCOMPARE(progress()->value(), kGenerateSteps);
        QCOMPARE(progress()->maximum(), kGenerateSteps);
        QVERIFY(cut()->isEnabled());
        QVERIFY(!in_output<QWidget>("fraPleaseWait")->isVisible());
    }

  private slots:
    void init() {
        e = std::make_unique<Editor>();
        QGuiApplication::clipboard()->setText(kUntouched);
    }
    void cleanup() { e.reset(); }

    void output_window_layout() {
        generate();
        FrmOutput& out = *output();
        QCOMPARE(out.windowTitle(), QStringLiteral("The Level Code"));
        QCOMPARE(out.size(), QSize(519, 307));
        QVERIFY(!(out.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(out.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(out.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(out.parentWidget() == nullptr);
        const std::vector<std::pair<QWidget*, QRect>> places = {
            {part<QWidget>(out, "Text1"), QRect(1, 3, 515, 265)},
            {part<QWidget>(out, "fraPleaseWait"), QRect(109, 54, 289, 110)},
            {part<QWidget>(out, "Label1"), QRect(2, 13, 284, 36)},
            {part<QWidget>(out, "Label3"), QRect(5, 55, 274, 17)},
            {part<QWidget>(out, "ProgressBar1"), QRect(23, 79, 246, 22)},
            {part<QWidget>(out, "cmdCut"), QRect(3, 278, 62, 23)},
            {part<QWidget>(out, "cmdClose"), QRect(454, 278, 62, 23)},
            {part<QWidget>(out, "Label2"), QRect(112, 273, 290, 34)}};
        out.resize(700, 480);
        for (const auto& [control, place] : places) {
            QCOMPARE(control->geometry(), place);
        }
        QCOMPARE(part<QLabel>(out, "Label1")->text(), QStringLiteral("Please wait!"));
        QCOMPARE(part<QLabel>(out, "Label3")->text(), QStringLiteral("Generating Level Code..."));
        QCOMPARE(part<QLabel>(out, "Label2")->text(),
                 QStringLiteral("insert this code into LEVEL_SEG segment. Segment size cannot be "
                                "over ~65kb!"));
        QCOMPARE(part<QPushButton>(out, "cmdCut")->text(), QStringLiteral("Cut"));
        QCOMPARE(part<QPushButton>(out, "cmdClose")->text(), QStringLiteral("Close"));
        QVERIFY(!part<QPlainTextEdit>(out, "Text1")->isReadOnly());
        out.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&out));
        QCOMPARE(QApplication::focusWidget(), part<QWidget>(out, "Text1"));
        QTest::keyClick(part<QWidget>(out, "Text1"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), part<QWidget>(out, "cmdCut"));
        QTest::keyClick(part<QWidget>(out, "cmdCut"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), part<QWidget>(out, "cmdClose"));
    }

    // An empty field under the default label: 3,332 characters, the first line 62 of them.
    void empty_field_with_the_default_label() {
        generate();
        expect_complete_run("LEVEL_");
        const QString text = output()->text();
        QCOMPARE(text.size(), 3332);
        QCOMPARE(text.indexOf("\r\n"), 60);
        QCOMPARE(e->yields, kGenerateSteps);
    }

    void label_is_copied_exactly_data() {
        QTest::addColumn<QString>("label");
        QTest::newRow("default") << "LEVEL_";
        QTest::newRow("empty") << "";
        QTest::newRow("blanks and digits") << " level 07 ";
        QTest::newRow("beyond ASCII") << QString::fromUtf8("NIVEAU_\xC3\xA9");
    }
    void label_is_copied_exactly() {
        QFETCH(QString, label);
        place(*e->window, 1, Kind::Apple);
        place(*e->window, 40, Kind::Stone);
        place(*e->window, kHeadCell + 1, Kind::Mine);
        place(*e->window, kCellCount, Kind::Stone);
        e->control<QLineEdit>("txtLEVEL_ID")->setText(label);
        generate();
        expect_complete_run(label);
        QVERIFY(output()->text().startsWith(label + "\t\tDB\t"));
    }

    // The progress climbs from 0 to 58 by steps of one, one step per yield, and goes no higher;
    // a second run replaces the text and starts the progress again at 0.
    void progress_steps_by_one_to_58() {
        QList<int> at_yield;
        e->on_yield = [&](int) { at_yield << progress()->value(); };
        generate();
        QList<int> expected;
        for (int step = 0; step < kGenerateSteps; ++step) {
            expected << step;
        }
        QCOMPARE(at_yield, expected);
        expect_complete_run("LEVEL_");

        box()->setPlainText(QStringLiteral("typed over"));
        QSignalSpy values(progress(), &ProgressBar::valueChanged);
        place(*e->window, 3, Kind::Mine);
        generate();
        QList<int> seen;
        for (const QList<QVariant>& v : values) {
            seen << v.at(0).toInt();
        }
        expected << kGenerateSteps;
        QCOMPARE(seen, expected);
        expect_complete_run("LEVEL_");
    }

    // A cell painted during a run shows where its row is still to be written: a stone in row 1
    // after the apple layer's first row counts only in the mine layer.
    void cells_are_read_as_their_rows_are_written() {
        e->on_yield = [&](int yield) {
            if (yield == 3) {
                place(*e->window, 2, Kind::Stone);
                place(*e->window, cell_index(20, 7), Kind::Apple);
            }
        };
        generate();
        LevelGrid without_row_one;
        without_row_one.place_kind(cell_index(20, 7), Kind::Apple);
        QString expected = code_of(without_row_one, "LEVEL_");
        const QString mine_layer_start = QStringLiteral("\r\n\r\n\t\tDB\t0");
        const int at = static_cast<int>(expected.indexOf(mine_layer_start)) +
                       static_cast<int>(mine_layer_start.size());
        expected[at] = '1';
        QCOMPARE(output()->text(), expected);
    }

    void close_stops_the_run_data() {
        QTest::addColumn<CloseBy>("how");
        QTest::addColumn<int>("at_yield");
        QTest::newRow("Close during the apple layer") << CloseBy::CloseButton << 4;
        QTest::newRow("Escape during the apple layer") << CloseBy::Escape << 1;
        QTest::newRow("close box during the apple layer") << CloseBy::CloseBox << 29;
        QTest::newRow("Close during the last row of the mine layer") << CloseBy::CloseButton << 58;
        QTest::newRow("Escape during the last row") << CloseBy::Escape << 58;
        QTest::newRow("close box in the mine layer") << CloseBy::CloseBox << 30;
    }
    void close_stops_the_run() {
        QFETCH(CloseBy, how);
        QFETCH(int, at_yield);
        place(*e->window, 77, Kind::Stone);
        bool appended_after_close = false;
        e->on_yield = [&](int yield) {
            if (yield == at_yield) {
                QTextDocument* text = box()->document();
                close_output(*output(), how);
                QObject::connect(text, &QTextDocument::contentsChanged,
                                 [&] { appended_after_close = true; });
            }
        };
        generate();
        QCOMPARE(e->yields, at_yield);
        QVERIFY(!appended_after_close);
        QVERIFY(output() == nullptr || !output()->isVisible());
        settle();
        QVERIFY(output() == nullptr);
        QCOMPARE(QGuiApplication::clipboard()->text(), kUntouched);
        QCOMPARE(e->window->grid().cell_kind(77), Kind::Stone);

        // The next run starts afresh in a new window.
        e->on_yield = nullptr;
        e->yields = 0;
        generate();
        expect_complete_run("LEVEL_");
        QCOMPARE(e->yields, kGenerateSteps);
    }

    // The set of levels changed during a run (a new level, a file of several levels opened or
    // dropped, which put other levels in place of the one being written): the run completes
    // with the whole code of the level on screen when it began; what is painted afterwards on
    // the level now shown is no part of it.
    void levels_changed_during_a_run_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("Ctrl+Shift+N") << "new";
        QTest::newRow("Ctrl+O of three levels") << "open";
        QTest::newRow("drop of three levels") << "drop";
    }
    void levels_changed_during_a_run() {
        QFETCH(QString, change);
        const common::testing::TestFolder folder;
        LevelGrid other;
        other.place_kind(1159, Kind::Stone);
        const std::string three = level_code(other, "ONE") + "\r\n" + level_code(other, "TWO") +
                                  "\r\n" + level_code(other, "THREE");
        folder.write("three.asm", QByteArray::fromStdString(three));
        e->dialog_answer = folder.path("three.asm");
        place(*e->window, 5, Kind::Apple);
        place(*e->window, 1100, Kind::Mine);
        LevelGrid at_start;
        at_start.place_kind(5, Kind::Apple);
        at_start.place_kind(1100, Kind::Mine);
        const QString expected = code_of(at_start, "LEVEL_");

        e->on_yield = [&](int yield) {
            if (yield != 10) {
                return;
            }
            // The user comes back to the main window from the output window.
            e->window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(e->window.get()));
            QWidget* focus = e->control<QWidget>("optApple");
            if (change == "new") {
                QTest::keyClick(focus, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
                QCOMPARE(e->window->document().level_count(), 2);
            } else if (change == "open") {
                QTest::keyClick(focus, Qt::Key_O, Qt::ControlModifier);
                QCOMPARE(e->window->document().level_count(), 3);
            } else {
                QVERIFY(drop_file(e->window.get(), folder.path("three.asm")));
                QCOMPARE(e->window->document().level_count(), 3);
            }
            // Painted on the level now shown, in rows the run has still to write.
            place(*e->window, 1000, Kind::Apple);
            place(*e->window, 1101, Kind::Stone);
        };
        generate();
        QVERIFY(output() != nullptr);
        QCOMPARE(output()->text(), expected);
        QCOMPARE(progress()->value(), kGenerateSteps);
        QVERIFY(cut()->isEnabled());
    }

    // A second click during a run: the run starts again after that yield, from the field and
    // the label as they then stand, and writes the whole code of that moment.
    void second_click_during_a_run() {
        place(*e->window, 5, Kind::Apple);
        e->on_yield = [&](int yield) {
            if (yield == 10) {
                place(*e->window, 6, Kind::Mine);
                e->control<QLineEdit>("txtLEVEL_ID")->setText("SECOND");
                generate();
            }
        };
        generate();
        QCOMPARE(e->yields, 10 + kGenerateSteps);
        expect_complete_run("SECOND");
    }

    void second_click_then_close() {
        e->on_yield = [&](int yield) {
            if (yield == 3) {
                generate();
            } else if (yield == 20) {
                QTest::mouseClick(in_output<QPushButton>("cmdClose"), Qt::LeftButton);
            }
        };
        generate();
        QCOMPARE(e->yields, 20);
        settle();
        QVERIFY(output() == nullptr);
        QCOMPARE(QGuiApplication::clipboard()->text(), kUntouched);
    }

    // 10,000 clicks on "Generate the Code", one in each yield, arriving as the window system
    // delivers them, the label changed before the last: each starts the run again at the same
    // depth, and the last run's text stands.
    void ten_thousand_clicks_during_a_run() {
        const int clicks = 10000;
        int yields = 0;
        int depth = 0;
        int max_depth = 0;
        e->yield_instead = [&] {
            ++yields;
            max_depth = std::max(max_depth, ++depth);
            if (yields == clicks) {
                e->control<QLineEdit>("txtLEVEL_ID")->setText("LAST");
                place(*e->window, 1160, Kind::Stone);
            }
            if (yields <= clicks) {
                post_click(e->control<QPushButton>("cmdGetTheCode"));
            }
            QCoreApplication::processEvents();
            --depth;
        };
        generate();
        QCOMPARE(max_depth, 1);
        QCOMPARE(yields, clicks + kGenerateSteps);
        expect_complete_run("LAST");
    }

    // Close, then "Generate the Code", in one yield of a run: the run starts again in a new
    // window, which ends holding the whole code; the closed one is never written to.
    void close_then_generate_during_a_run() {
        QPointer<FrmOutput> first;
        bool written_after_close = false;
        e->on_yield = [&](int yield) {
            if (yield != 5) {
                return;
            }
            first = output();
            QObject::connect(box()->document(), &QTextDocument::contentsChanged,
                             [&] { written_after_close = true; });
            post_click(in_output<QPushButton>("cmdClose"));
            post_click(e->control<QPushButton>("cmdGetTheCode"));
        };
        generate();
        settle();
        QVERIFY(first.isNull());
        QVERIFY(!written_after_close);
        QCOMPARE(e->yields, 5 + kGenerateSteps);
        expect_complete_run("LEVEL_");
    }

    // After a complete run, a close and a click that come in one batch of events: the new run
    // gets a live window of its own, not the closed one that is still to be deleted.
    void close_and_generate_in_one_batch_after_a_run() {
        generate();
        QPointer<FrmOutput> first = output();
        place(*e->window, 9, Kind::Mine);
        post_click(in_output<QPushButton>("cmdClose"));
        post_click(e->control<QPushButton>("cmdGetTheCode"));
        QCoreApplication::processEvents();
        settle();
        QVERIFY(first.isNull());
        expect_complete_run("LEVEL_");
        QCOMPARE(output()->text(), code_of(e->window->grid(), "LEVEL_"));
    }

    // A run while the output window lies behind the main window brings it to the front and
    // makes it the active window, every time.
    void generate_raises_the_output_window() {
        for (int run = 0; run < 3; ++run) {
            if (output() != nullptr) {
                e->window->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(e->window.get()));
            }
            generate();
            QVERIFY(QTest::qWaitForWindowActive(output()));
            QCOMPARE(QApplication::activeWindow(), output());
        }
        // Minimized, it comes back.
        output()->showMinimized();
        e->window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e->window.get()));
        generate();
        QVERIFY(!output()->isMinimized());
        QVERIFY(QTest::qWaitForWindowActive(output()));
    }

    // Closing after a run only closes; the next run writes a complete text again.
    void close_after_a_complete_run() {
        generate();
        QTest::keyClick(cut(), Qt::Key_Escape);
        settle();
        QVERIFY(output() == nullptr);
        QVERIFY(e->window->isVisible());
        generate();
        expect_complete_run("LEVEL_");
    }

    void cut_moves_the_whole_text() {
        place(*e->window, kCellCount, Kind::Mine);
        generate();
        const QString code = code_of(e->window->grid(), "LEVEL_");
        QTest::mouseClick(cut(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), code);
        QVERIFY(box()->toPlainText().isEmpty());
        QVERIFY(output()->isVisible());
        QVERIFY(cut()->isEnabled());

        // Cut with the box empty puts an empty text there.
        QTest::mouseClick(cut(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    }

    // What the user edits in the box is what Cut takes, line breaks as CR LF.
    void cut_takes_the_edited_text() {
        generate();
        box()->setPlainText(QStringLiteral("one\ntwo"));
        QTest::mouseClick(cut(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("one\r\ntwo"));
    }
};

QUILL_WINDOW_TEST_MAIN(TestGenerator)

#include "generator_test.moc"
