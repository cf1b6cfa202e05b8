// The code box of the output and load windows, offscreen: how its text reads back for every
// character that a plain-text reading would change, and the tab stops that keep the DB column
// straight.
#include "code_box.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>
#include <QTextBlock>
#include <memory>

#include "level_code_writer.h"
#include "level_grid.h"
#include "paint_recorder.h"
#include "window_test_main.h"

using namespace mazeplot;
using mazeplot::testing::EventCounter;

class TestCodeBox : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    QPlainTextEdit* box = nullptr;
    QPushButton* other = nullptr;

  private slots:
    void init() {
        window = std::make_unique<QWidget>();
        window->resize(519, 307);
        box = make_code_box(window.get(), QRect(1, 3, 515, 265));
        other = new QPushButton("Close", window.get());
        other->setGeometry(454, 278, 62, 23);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { window.reset(); }

    // Typed or pasted into the box, then read back: every character raw, each line break as
    // CR LF, whichever way it came in.
    void reads_raw_with_crlf_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("read");
        QTest::newRow("paragraph separator")
            << QStringView(u"a\u2029b").toString() << QStringView(u"a\r\nb").toString();
        QTest::newRow("line separator kept")
            << QStringView(u"a\u2028b").toString() << QStringView(u"a\u2028b").toString();
        QTest::newRow("no-break space kept")
            << QStringView(u"DB\u00a01").toString() << QStringView(u"DB\u00a01").toString();
        QTest::newRow("tab kept") << QStringView(u"L\t\tDB\t0").toString()
                                  << QStringView(u"L\t\tDB\t0").toString();
        QTest::newRow("CR alone breaks")
            << QStringView(u"a\rb").toString() << QStringView(u"a\r\nb").toString();
        QTest::newRow("CR LF is one break")
            << QStringView(u"a\r\nb").toString() << QStringView(u"a\r\nb").toString();
        QTest::newRow("LF") << QStringView(u"a\nb\n").toString()
                            << QStringView(u"a\r\nb\r\n").toString();
        QTest::newRow("empty") << QString() << QString();
    }
    void reads_raw_with_crlf() {
        QFETCH(QString, pasted);
        QFETCH(QString, read);
        box->insertPlainText(pasted);
        QCOMPARE(common::code_box_text(*box), read);
    }

    // What the program writes into the box, it reads back unchanged.
    void level_code_round_trips() {
        LevelGrid grid;
        grid.place_kind(1, Kind::Stone);
        const std::string code = level_code(grid, "LEVEL_\u00a0");
        set_code_box_text(*box, code);
        QCOMPARE(common::code_box_text(*box), QString::fromStdString(code));
        QCOMPARE(box->document()->blockCount(), 2 * kRows + 3);
    }

    void box_form_has_one_line_feed_per_break() {
        QCOMPARE(common::box_form(std::string_view("a\r\nb\r\n\r\n")), QString("a\nb\n\n"));
        QCOMPARE(common::box_form(QStringView(u"a\u2028b\r").toString()),
                 QStringView(u"a\u2028b\r").toString());
    }

    // The cursor blinks, is taken away when the box loses the focus and drawn again when it
    // comes back, except in a line so long that each of those would lay the line out for
    // seconds and hold up every key and click; there it stays as it is.
    void cursor_blinks_except_in_a_very_long_line_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("blinks");
        QTest::newRow("level code line") << 62 << true;
        QTest::newRow("20,000 characters") << 20000 << true;
        QTest::newRow("30,000 characters") << 30000 << false;
    }
    void cursor_blinks_except_in_a_very_long_line() {
        QFETCH(int, length);
        QFETCH(bool, blinks);
        box->setPlainText(QString(length - 1, '1'));
        box->moveCursor(QTextCursor::End);
        box->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return box->hasFocus(); }));
        QTest::qWait(50);  // the repaints of the new text and the focus
        int paints = 0;
        EventCounter counter(box->viewport(), QEvent::Paint, paints);
        QTest::qWait(QGuiApplication::styleHints()->cursorFlashTime());
        // Each blink repaints the cursor.
        QCOMPARE(paints > 0, blinks);
        paints = 0;
        other->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return other->hasFocus(); }));
        QTest::qWait(20);
        QCOMPARE(paints > 0, blinks);
        // Back in the box, as when its window is activated again: the cursor is drawn anew
        // only where that lays out a short line.
        paints = 0;
        box->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return box->hasFocus(); }));
        QTest::qWait(20);
        QCOMPARE(paints > 0, blinks);
    }

    // Ctrl+V while the clipboard offers nothing at all, as after a fresh login when no
    // program holds it: the box keeps its text and the program goes on (the toolkit's own
    // paste of such a clipboard ends the program).
    void empty_clipboard_pastes_nothing() {
        box->setPlainText("LEVEL_");
        box->moveCursor(QTextCursor::End);
        box->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return box->hasFocus(); }));
        // What the window system's clipboard hands out when no program holds it.
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(common::code_box_text(*box), QString("LEVEL_"));

        QGuiApplication::clipboard()->setText("1");
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(common::code_box_text(*box), QString("LEVEL_1"));
    }

    // The label's line and the row lines put "DB" in one column: the label "LEVEL_" and two
    // TABs end where two TABs alone end, at a tab stop every eight characters.
    void db_column_is_straight() {
        LevelGrid grid;
        set_code_box_text(*box, level_code(grid, "LEVEL_"));
        const auto db_left = [this](int line) {
            const QTextBlock block = box->document()->findBlockByNumber(line);
            QTextCursor at(block);
            at.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor,
                            static_cast<int>(block.text().indexOf("DB")));
            return box->cursorRect(at).left();
        };
        const int first = db_left(0);
        QCOMPARE(db_left(1), first);
        QCOMPARE(db_left(kRows + 1), first);
        // Eight columns of the box's fixed-width face per tab stop.
        const qreal column = QFontMetricsF(box->font()).horizontalAdvance(QLatin1Char(' '));
        QCOMPARE(box->tabStopDistance(), 8 * column);
        QVERIFY(first > 15 * column);
    }
};

QUILL_WINDOW_TEST_MAIN(TestCodeBox)

#include "code_box_test.moc"
