// The widgets both programs' windows share: the plain message box on a small screen under a
// theme that puts icons on dialog buttons, a box's text with CR LF line breaks, the paste guard,
// Enter on a focused button, and the end signals that leave no box waiting.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <csignal>
#include <vector>

#include "common/widgets/code_text.h"
#include "common/widgets/end_signals.h"
#include "common/widgets/enter_key.h"
#include "common/widgets/message_box.h"
#include "common/widgets/paste_guard.h"
#include "message_box_probe.h"
#include "window_test_main.h"

using common::MessageButtons;
using common::testing::look_at_next_box;
using common::testing::SeenBox;

namespace {

// A box that also refuses data carrying a file, as a program may.
class FileRefusingEdit : public common::PasteGuardedTextEdit {
  protected:
    // The URLs decide alone: data that carries text beside them is refused too.
    bool refuses(const QMimeData& source) const override { return source.hasUrls(); }
};

// sendEvent delivers at once and straight to the widget, so the tests need no shown window or real
// keyboard focus, and the event can live on the stack. `repeat` marks the event as an auto-repeat
// of a held key.
void send_key(QWidget& widget, QEvent::Type type, int key, bool repeat = false) {
    QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
    QApplication::sendEvent(&widget, &event);
}

}  // namespace

class TestWidgets : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QApplication::setStyle(new common::testing::IconButtonsStyle);
        // The line counts and the width check below depend on this screen size, which main asks
        // for before the application exists.
        QCOMPARE(QApplication::primaryScreen()->size(), QSize(640, 480));
    }

    // Column names and types must match the QFETCH lines of the test, or the fetch fails at run
    // time.
    void message_box_lines_as_the_text_breaks_them_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("yes_no");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QMessageBox::StandardButton>("default_button");
        QTest::newRow("question") << "Close pixdeck without saving the colour code table?" << true
                                  << 1 << QMessageBox::Yes;
        // Half the screen is 320 pixels; a text wider than that must still stay on one line.
        QTest::newRow("wider than half the screen")
            << "Cannot save the colour code table \"/home/author/quillrun/color_codes.txt\": "
               "Permission denied."
            << false << 1 << QMessageBox::NoButton;
        QTest::newRow("two lines")
            << "The row was not added.\nThe table is full." << false << 2 << QMessageBox::NoButton;
        // Counting CR and LF as separate breaks would give 3 lines instead of 2.
        QTest::newRow("CR LF is one break")
            << "Are you sure\r\nyou want to clean the map?" << true << 2 << QMessageBox::Yes;
    }
    void message_box_lines_as_the_text_breaks_them() {
        QFETCH(QString, text);
        QFETCH(bool, yes_no);
        QFETCH(int, lines);
        QFETCH(QMessageBox::StandardButton, default_button);
        SeenBox seen;
        // Has to come before show_message_box, which returns only once the box is answered; `seen`
        // is filled while that call is still running.
        look_at_next_box(seen);
        const QMessageBox::StandardButton answer =
            common::show_message_box(nullptr, QStringLiteral("quill"), text,
                                     yes_no ? MessageButtons::YesNo : MessageButtons::Ok);
        common::testing::check_plain(seen, QStringLiteral("quill"));
        // A failed check inside check_plain returns only from that helper, so the test has to ask
        // for the failure and stop by itself.
        if (QTest::currentTestFailed()) return;
        QCOMPARE(seen.text, QString(text).replace("\r\n", "\n"));
        QCOMPARE(seen.buttons, yes_no ? QMessageBox::Yes | QMessageBox::No
                                      : QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(seen.label_lines, lines);
        QCOMPARE(seen.default_button, default_button);
        QCOMPARE(answer, yes_no ? QMessageBox::Yes : QMessageBox::Ok);
    }

    // A line wider than the screen is the one case that wraps: the box stays on the screen.
    void message_box_line_wider_than_the_screen_wraps() {
        SeenBox seen;
        look_at_next_box(seen);
        // 40 times 11 characters, less the trimmed last blank, make 439 characters without a
        // break. On 640 pixels they cannot fit one line, so any second line comes from wrapping.
        common::show_message_box(nullptr, QStringLiteral("quill"),
                                 QStringLiteral("wide words ").repeated(40).trimmed(),
                                 MessageButtons::Ok);
        common::testing::check_plain(seen, QStringLiteral("quill"));
        if (QTest::currentTestFailed()) return;
        QVERIFY2(seen.label_lines > 1, qPrintable(QString::number(seen.label_lines)));
        QVERIFY(seen.frame.width() <= seen.screen.width());
    }

    void crlf_text_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("text");
        // U+2029 is the mark Qt puts between paragraphs in a selection's text. It becomes CR LF,
        // while U+2028 in the next row stays as it is.
        QTest::newRow("paragraph separator") << QStringLiteral("a\u2029b") << "a\r\nb";
        QTest::newRow("line separator") << QStringLiteral("a\u2028b") << QStringLiteral("a\u2028b");
        QTest::newRow("no-break space") << QStringLiteral("a\u00a0b") << QStringLiteral("a\u00a0b");
        QTest::newRow("tab") << QStringLiteral("a\tb") << QStringLiteral("a\tb");
        // A CR at the very end counts as a break too: 4 characters become 6.
        QTest::newRow("cr alone") << QStringLiteral("a\rb\r") << QStringLiteral("a\r\nb\r\n");
        QTest::newRow("lf alone") << QStringLiteral("a\nb") << QStringLiteral("a\r\nb");
        QTest::newRow("cr lf") << QStringLiteral("a\r\nb") << QStringLiteral("a\r\nb");
        // Only CR followed by LF is one break; CR followed by U+2029 is two, giving two CR LF
        // pairs.
        QTest::newRow("cr before separator") << QStringLiteral("a\r\u2029") << "a\r\n\r\n";
        QTest::newRow("empty") << QString() << QString();
    }
    void crlf_text() {
        QFETCH(QString, raw);
        QFETCH(QString, text);
        QCOMPARE(common::crlf_text(raw), text);
        // box_form goes the other way, from CR LF to LF alone. It is given the expected text, so a
        // fault in crlf_text cannot hide one here.
        QCOMPARE(common::box_form(text), QString(text).replace("\r\n", "\n"));
    }

    // Data that offers no format at all, as a clipboard that no program holds, inserts nothing
    // (the toolkit's own insert would end the program); a box may refuse more.
    void paste_guard_takes_only_what_offers_a_format() {
        common::PasteGuardedTextEdit box;
        // The clipboard takes ownership of the data, so nothing here deletes it.
        QApplication::clipboard()->setMimeData(new QMimeData);
        box.paste();
        QCOMPARE(box.toPlainText(), QString());
        // The same box accepts ordinary text, which shows that the empty result above came from
        // the data and not from a paste that never works.
        QApplication::clipboard()->setText(QStringLiteral("DB 1"));
        box.paste();
        QCOMPARE(box.toPlainText(), QStringLiteral("DB 1"));
        QCOMPARE(common::code_box_text(box), QStringLiteral("DB 1"));

        FileRefusingEdit refusing;
        auto* files = new QMimeData;
        // Text is offered along with the URL, so there is something to insert and the box stays
        // empty only because refuses() says no.
        files->setText(QStringLiteral("/tmp/sprite.png"));
        files->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/sprite.png"))});
        QApplication::clipboard()->setMimeData(files);
        refusing.paste();
        QCOMPARE(refusing.toPlainText(), QString());
    }

    // Enter on a focused button clicks once, when it is let go; its repeats do nothing, and a
    // button that loses the focus meanwhile does not click.
    void enter_clicks_a_focused_button_when_let_go() {
        QWidget window;
        auto* button = new QPushButton(QStringLiteral("Load"), &window);
        common::click_focused_buttons_on_enter(window);
        const QSignalSpy clicks(button, &QPushButton::clicked);

        send_key(*button, QEvent::KeyPress, Qt::Key_Return);
        QVERIFY(button->isDown());
        // A held key sends presses and releases marked as repeats. If such a release counted as
        // letting go, holding Enter would click again and again.
        send_key(*button, QEvent::KeyPress, Qt::Key_Return, true);
        send_key(*button, QEvent::KeyRelease, Qt::Key_Return, true);
        QCOMPARE(clicks.count(), 0);
        send_key(*button, QEvent::KeyRelease, Qt::Key_Return);
        QCOMPARE(clicks.count(), 1);
        QVERIFY(!button->isDown());

        // Key_Enter is the keypad's key and Key_Return the main one; both must work.
        send_key(*button, QEvent::KeyPress, Qt::Key_Enter);
        // Losing the focus cancels the pending press, so the release that follows finds nothing to
        // finish and the count stays at 1.
        QFocusEvent lost(QEvent::FocusOut);
        QApplication::sendEvent(button, &lost);
        send_key(*button, QEvent::KeyRelease, Qt::Key_Enter);
        QCOMPARE(clicks.count(), 1);

        // A disabled button gets a full press and release here and still must not click.
        button->setEnabled(false);
        send_key(*button, QEvent::KeyPress, Qt::Key_Return);
        send_key(*button, QEvent::KeyRelease, Qt::Key_Return);
        QCOMPARE(clicks.count(), 1);
    }

    // A signal while boxes are up, one over the other, closes both and then ends: each box's
    // caller goes on with No, and a box asked for afterwards shows nothing and answers at once.
    // Each signal ends the program once.
    void end_signal_closes_the_boxes_that_wait_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void end_signal_closes_the_boxes_that_wait() {
        QFETCH(int, signal);
        std::vector<QString> ends;
        std::vector<QMessageBox::StandardButton> answers;
        {
            const common::EndSignals end_signals([&] {
                ends.push_back(QApplication::activeModalWidget() == nullptr ? "no box" : "a box");
                answers.push_back(common::show_message_box(nullptr, QStringLiteral("test"),
                                                           QStringLiteral("after"),
                                                           common::MessageButtons::YesNo));
            });
            QTimer::singleShot(0, [&] {
                // The inner box, over the outer one; the signal comes while it waits.
                QTimer::singleShot(50, [signal] { QCOMPARE(::raise(signal), 0); });
                answers.push_back(common::show_message_box(nullptr, QStringLiteral("test"),
                                                           QStringLiteral("inner"),
                                                           common::MessageButtons::Ok));
                QCOMPARE(::raise(signal), 0);
                QCoreApplication::processEvents();
            });
            // Boxes still up after five seconds are closed, so that the test fails rather than
            // hangs.
            QTimer safety;
            safety.setSingleShot(true);
            QObject::connect(&safety, &QTimer::timeout, [] {
                while (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    box->reject();
                    QCoreApplication::processEvents();
                }
            });
            safety.start(5000);
            answers.push_back(common::show_message_box(nullptr, QStringLiteral("test"),
                                                       QStringLiteral("outer"),
                                                       common::MessageButtons::YesNo));
            QVERIFY2(safety.isActive(), "the boxes waited until the safety timer");
            QVERIFY(common::ending_by_signal());
        }
        QVERIFY(!common::ending_by_signal());
        QCOMPARE(ends, std::vector<QString>{"no box"});
        // "after" from the end, then the inner box's and the outer box's answers.
        QCOMPARE(answers.size(), std::size_t{3});
        QCOMPARE(answers[0], QMessageBox::No);
        QVERIFY(answers[2] != QMessageBox::Yes);
    }
};

QUILL_WINDOW_TEST_MAIN(TestWidgets, common::testing::Screen::Small)

#include "widgets_test.moc"
