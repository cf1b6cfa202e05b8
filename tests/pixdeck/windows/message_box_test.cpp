// The converter's real message boxes on a small screen (640 x 480, offscreen) under a theme
// that puts icons on dialog buttons: titled "pixdeck", no icon anywhere, no indent, a box of the
// hidden window centred on the screen.
#include <QApplication>
#include <QScreen>
#include <QTest>

#include "form1.h"
#include "message_box_probe.h"
#include "test_folder.h"
#include "window_test_main.h"

using common::testing::look_at_next_box;
using common::testing::SeenBox;
using pixdeck::Form1;

class TestMessageBox : public QObject {
    Q_OBJECT

    static void check_plain(const SeenBox& seen) {
        common::testing::check_plain(seen, QStringLiteral("pixdeck"));
    }

  private slots:
    void initTestCase() {
        QApplication::setStyle(new common::testing::IconButtonsStyle);
        QCOMPARE(QApplication::primaryScreen()->size(), QSize(640, 480));
    }

    // A table file that cannot be read is reported while the window is not shown yet: the box
    // is centred on the screen.
    void start_failure_centred_on_the_screen() {
        const common::testing::TestFolder folder;
        folder.write(QStringLiteral("color_codes.txt"), "\"1\"\r\n\"2\"\r\n\"3\"\r\n");

        SeenBox seen;
        look_at_next_box(seen);
        Form1 form(folder.path());
        QVERIFY(form.start_failed());
        check_plain(seen);
        if (QTest::currentTestFailed()) {
            return;
        }
        const QPoint off_centre = seen.frame.center() - seen.screen.center();
        QVERIFY2(off_centre.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1, %2 from the screen's middle")
                                .arg(off_centre.x())
                                .arg(off_centre.y())));
    }
};

// A small screen, where the old boxes wrapped their lines, unless a platform is chosen.
QUILL_WINDOW_TEST_MAIN(TestMessageBox, common::testing::Screen::Small)

#include "message_box_test.moc"
