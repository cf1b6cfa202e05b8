// The editor's real message boxes on a small screen (640 x 480, offscreen) under a theme that
// puts icons on dialog buttons: no icon anywhere, no indent, lines broken only where the text
// breaks them, the start-up warning centred on the screen.
#include "message_box.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "editor_fixture.h"
#include "window_test_env.h"

using namespace mazeplot;
using mazeplot::testing::Editor;

namespace {

// A desktop theme's habit that Qt follows when it makes a dialog's standard buttons.
class IconButtonsStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// What a box showed, taken while it was open.
struct SeenBox {
    bool seen = false;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::Information;
    QStringList buttons_with_icons;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton default_button = QMessageBox::NoButton;
    int label_lines = 0;
    int text_indent = -1;  // from the layout's left margin to the text
    QRect frame, screen;
};

// The next message box that opens is looked at and answered with its default button.
void look_at_next_box(SeenBox& seen) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        QCoreApplication::processEvents();
        seen.seen = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons()) {
            if (!button->icon().isNull()) {
                seen.buttons_with_icons << button->text();
            }
        }
        seen.buttons = box->standardButtons();
        seen.default_button = box->standardButton(box->defaultButton());
        if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            seen.label_lines =
                qRound(label->height() / double(QFontMetrics(label->font()).lineSpacing()));
            seen.text_indent = label->geometry().left() - box->layout()->contentsMargins().left();
        }
        seen.frame = box->frameGeometry();
        seen.screen = box->screen()->availableGeometry();
        box->defaultButton()->click();
    });
    poll->start(5);
}

QString refusal_text() {
    return QString::fromUtf8(kHeadRefusal.data(), static_cast<qsizetype>(kHeadRefusal.size()))
        .replace("\r\n", "\n");
}

}  // namespace

class TestMessageBox : public QObject {
    Q_OBJECT

    static void check_plain(const SeenBox& seen) {
        QVERIFY(seen.seen);
        QCOMPARE(seen.title, QStringLiteral("mazeplot"));
        QCOMPARE(seen.icon, QMessageBox::NoIcon);
        QCOMPARE(seen.buttons_with_icons, QStringList());
        QCOMPARE(seen.text_indent, 0);
        QVERIFY2(seen.screen.contains(seen.frame), "the box lies within the screen");
    }

  private slots:
    void initTestCase() {
        QApplication::setStyle(new IconButtonsStyle);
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
        e.window->set_message([&e](const QString& text, MessageButtons buttons) {
            return show_message_box(e.window.get(), text, buttons);
        });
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
        e.window->grid().place_kind(9, Kind::Mine);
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

    // A line wider than the screen is the one case that wraps: the box stays on the screen.
    void line_wider_than_the_screen_wraps() {
        SeenBox seen;
        look_at_next_box(seen);
        show_message_box(nullptr, QStringLiteral("wide words ").repeated(40).trimmed(),
                         MessageButtons::Ok);
        check_plain(seen);
        if (QTest::currentTestFailed()) {
            return;
        }
        QVERIFY2(seen.label_lines > 1, qPrintable(QString::number(seen.label_lines)));
        QVERIFY(seen.frame.width() <= seen.screen.width());
    }
};

int main(int argc, char** argv) {
    // A small screen, where the old boxes wrapped their lines, unless a platform is chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const QString config = QDir::temp().filePath("mazeplot-message-box-screen.json");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 640,)"
                       R"( "height": 480, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") <
                0) {
            qFatal("cannot write %s", qPrintable(config));
        }
        file.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    }
    mazeplot::testing::prepare_window_test_environment();
    QApplication app(argc, argv);
    TestMessageBox test;
    return QTest::qExec(&test, argc, argv);
}

#include "message_box_test.moc"
