// The status line's label, offscreen: sized to any text in any state a label can be in, it takes
// the size a QLabel takes, and it draws the same pixels.
#include "status_label.h"

#include <QApplication>
#include <QFont>
#include <QTest>

#include "fonts.h"
#include "window_test_main.h"

using namespace mazeplot;

namespace {

// Two labels, a QLabel and a StatusLabel, go through the same steps in one window, and the
// QLabel's result is the expected value, so no size or pixel is written down here. Each data row
// names a text, a face and one State; set_state puts that state on both labels before the window
// shows, and only then do they get the text and adjust their size. A State changes one property of
// a label, so a failing row points at that property.
enum class State {
    Plain,
    PlainFormat,
    WordWrap,
    Margin,
    ContentsMargins,
    Indent,
    Frame,
    MinimumWidth,
    Right,
    Centre,
    Selectable,
    Buddy
};

// Works through the QLabel interface, so the same calls reach both labels. Plain leaves the label
// as constructed and serves the rows that vary the text or face alone.
void set_state(QLabel& label, State state) {
    switch (state) {
        case State::Plain:
            break;
        case State::PlainFormat:
            label.setTextFormat(Qt::PlainText);
            break;
        case State::WordWrap:
            label.setWordWrap(true);
            break;
        case State::Margin:
            label.setMargin(3);
            break;
        case State::ContentsMargins:
            // Left, top, right and bottom: 2 + 3 adds 5 pixels to the width and 1 + 4 adds 5 to
            // the height, with all four sides different so that swapped sides would shift the
            // text.
            label.setContentsMargins(2, 1, 3, 4);
            break;
        case State::Indent:
            label.setIndent(5);
            break;
        case State::Frame:
            label.setFrameStyle(QFrame::Box | QFrame::Plain);
            break;
        case State::MinimumWidth:
            label.setMinimumWidth(300);
            break;
        case State::Right:
            label.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            break;
        case State::Centre:
            label.setAlignment(Qt::AlignCenter);
            break;
        case State::Selectable:
            label.setTextInteractionFlags(Qt::TextSelectableByMouse);
            break;
        case State::Buddy:
            // An ampersand marks a shortcut only in a label with a buddy; the parent window serves
            // as one here.
            label.setBuddy(label.parentWidget());
            break;
    }
}

// The style hint steers Qt to a typewriter face where the named family is not installed. At 96
// dots per inch 9.75 points are 13 pixels.
QFont status_face() {
    QFont fixed(QStringLiteral("Fixedsys"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setPointSizeF(9.75);
    return fixed;
}

}  // namespace

class TestStatusLabel : public QObject {
    Q_OBJECT

  private slots:
    void sized_and_drawn_as_a_label_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fixed_face");
        QTest::addColumn<State>("state");
        const QString first = QStringLiteral("x:  1  y:  1      VB ID:   1   tag: ");
        // The largest cell: (29 - 1) * 40 + 40 = 1160.
        const QString last = QStringLiteral("x: 40  y: 29      VB ID: 1160   tag: Stone");
        QTest::newRow("first cell, empty") << first << true << State::Plain;
        QTest::newRow("last cell, stone") << last << true << State::Plain;
        QTest::newRow("sans face") << last << false << State::Plain;
        QTest::newRow("no text") << QString() << true << State::Plain;
        QTest::newRow("blanks only") << QStringLiteral("     ") << true << State::Plain;
        QTest::newRow("two lines") << QStringLiteral("x: 1\ntag: Apple") << true << State::Plain;
        QTest::newRow("tab") << QStringLiteral("x:\t1") << false << State::Plain;
        // Without a buddy these ampersands are ordinary characters, unlike the one in the last
        // row.
        QTest::newRow("ampersand") << QStringLiteral("Apple && Mine &x") << false << State::Plain;
        QTest::newRow("right to left")
            << QStringLiteral("\u05d0\u05d1\u05d2 12") << false << State::Plain;
        // A QLabel's default format detects markup, so the tags become bold text here, while the
        // next row shows them as typed.
        QTest::newRow("rich text") << QStringLiteral("<b>x: 1</b>") << true << State::Plain;
        QTest::newRow("markup as plain text")
            << QStringLiteral("<b>x: 1</b>") << true << State::PlainFormat;
        QTest::newRow("word wrap") << last << true << State::WordWrap;
        QTest::newRow("margin") << last << true << State::Margin;
        QTest::newRow("contents margins") << last << true << State::ContentsMargins;
        QTest::newRow("indent") << last << true << State::Indent;
        QTest::newRow("frame") << last << true << State::Frame;
        QTest::newRow("minimum width") << last << true << State::MinimumWidth;
        QTest::newRow("right aligned") << last << true << State::Right;
        QTest::newRow("centred") << last << true << State::Centre;
        QTest::newRow("selectable") << last << true << State::Selectable;
        QTest::newRow("shortcut for a buddy") << QStringLiteral("&Apple") << false << State::Buddy;
    }
    void sized_and_drawn_as_a_label() {
        QFETCH(QString, text);
        QFETCH(bool, fixed_face);
        QFETCH(State, state);
        QWidget window;
        window.setFont(sans_serif(7.5));
        window.resize(700, 200);
        QLabel plain(QStringLiteral("lblXY"), &window);
        StatusLabel status(QStringLiteral("lblXY"), &window);
        plain.setGeometry(0, 0, 40, 15);
        status.setGeometry(0, 100, 40, 15);
        QLabel* const labels[] = {&plain, &status};
        for (QLabel* label : labels) {
            // Rows without the fixed face keep the font inherited from the window.
            if (fixed_face) label->setFont(status_face());
            set_state(*label, state);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (QLabel* label : labels) {
            // The text changes after the labels are shown, so anything worked out for the first
            // text has to be renewed.
            label->setText(text);
            label->adjustSize();
        }
        // Hint and size can differ: a minimum width of 300 leaves the hint as it is but holds the
        // adjusted size to at least 300.
        QCOMPARE(status.sizeHint(), plain.sizeHint());
        QCOMPARE(status.size(), plain.size());
        // QCOMPARE leaves the test at the first failure, so a mismatch reported here is one of
        // drawing, not of size.
        QCOMPARE(status.grab().toImage(), plain.grab().toImage());
    }
};

QUILL_WINDOW_TEST_MAIN(TestStatusLabel)

#include "status_label_test.moc"
