// The converter's real message boxes on a small screen (640 x 480, offscreen) under a theme
// that puts icons on dialog buttons: titled "pixdeck", no icon anywhere, no indent, a box of the
// hidden window centred on the screen.
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "form1.h"
#include "message_box_probe.h"
#include "window_test_main.h"

namespace pixdeck {

using common::testing::look_at_next_box;
using common::testing::SeenBox;

class MessageBoxTest : public QObject {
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
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("color_codes.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\"1\"\r\n\"2\"\r\n\"3\"\r\n");
        file.close();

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

}  // namespace pixdeck

int main(int argc, char** argv) {
    // A small screen, where the old boxes wrapped their lines, unless a platform is chosen.
    const common::testing::WindowTestEnvironment environment(common::testing::Screen::Small);
    QApplication app(argc, argv);
    pixdeck::MessageBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "message_box_test.moc"
