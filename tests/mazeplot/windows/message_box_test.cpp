// The editor's real message boxes on a small screen (640 x 480, offscreen) under a theme that
// puts icons on dialog buttons: titled "mazeplot", no icon anywhere, no indent, each line of the
// text one line of the box, the start-up warning centred on the screen.
#include "common/widgets/message_box.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "editor_fixture.h"
#include "message_box_probe.h"
#include "window_test_main.h"

using namespace mazeplot;
using mazeplot::testing::Editor;
using mazeplot::testing::place;

using common::testing::look_at_next_box;
using common::testing::SeenBox;

namespace {

QString refusal_text() {
    return QString::fromUtf8(kHeadRefusal.data(), static_cast<qsizetype>(kHeadRefusal.size()))
        .replace("\r\n", "\n");
}

}  // namespace

class TestMessageBox : public QObject {
    Q_OBJECT

    static void check_plain(const SeenBox& seen) {
        common::testing::check_plain(seen, QStringLiteral("mazeplot"));
    }

  private slots:
    void initTestCase() {
        QApplication::setStyle(new common::testing::IconButtonsStyle);
        QCOMPARE(QApplication::primaryScreen()->size(), QSize(640, 480));
    }

    // The editor starts on a screen below 800 x 600: the warning, before the main window is
    // shown, is centred on the screen, and its first line is not broken before "more!".
    void start_up_warning_centred_on_the_screen() {
        SeenBox seen;
        look_at_next_box(seen);
        FrmMain window;
        check_plain(seen);
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(seen.text, QStringLiteral("Level Editor requires resolution 800x600 or more!\n\n"
                                           "You won't be able to work otherwise"));
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(seen.label_lines, 3);
        const QPoint off_centre = seen.frame.center() - seen.screen.center();
        QVERIFY2(off_centre.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1, %2 from the screen's middle")
                                .arg(off_centre.x())
                                .arg(off_centre.y())));
    }

    // The boxes of the shown editor: each line of the text is one line of the box.
    void boxes_of_the_editor() {
        Editor e(QSize(1024, 768));
        e.show_message = [&e](const QString& text, common::MessageButtons buttons) {
            return common::show_message_box(e.window.get(), QStringLiteral("mazeplot"), text,
                                            buttons);
        };
        QVERIFY(QTest::qWaitForWindowExposed(e.window.get()));

        SeenBox refusal;
        look_at_next_box(refusal);
        e.click(kHeadCell);
        check_plain(refusal);
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(refusal.text, refusal_text());
        QCOMPARE(refusal.label_lines, 3);  // "sorry." stays on its line

        SeenBox clear;
        look_at_next_box(clear);
        place(*e.window, 9, Kind::Mine);
        QTest::mouseClick(e.control<QPushButton>("cmdClear"), Qt::LeftButton);
        check_plain(clear);
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(clear.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(clear.default_button, QMessageBox::Yes);
        QCOMPARE(clear.label_lines, 1);
        QCOMPARE(e.window->grid().cell_kind(9), Kind::Empty);
    }
};

// A small screen, where the old boxes wrapped their lines, unless a platform is chosen.
QUILL_WINDOW_TEST_MAIN(TestMessageBox, common::testing::Screen::Small)

#include "message_box_test.moc"
