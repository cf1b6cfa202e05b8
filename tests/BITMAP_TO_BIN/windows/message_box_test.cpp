// The converter's real message boxes on a small screen (640 x 480, offscreen) under a theme
// that puts icons on dialog buttons: no icon anywhere, no indent, lines broken only where the
// text breaks them, a box of the hidden window centred on the screen.
#include "message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "form1.h"

namespace pixdeck {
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
    QString title;
    QMessageBox::Icon icon = QMessageBox::Information;
    QStringList buttons_with_icons;
    QMessageBox::StandardButton default_button = QMessageBox::NoButton;
    int label_lines = 0;
    int text_indent = -1;  // from the layout's left margin to the text
    QRect frame, screen;
};

// The next message box that opens is looked at and answered with its default button, or OK.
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
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons()) {
            if (!button->icon().isNull()) {
                seen.buttons_with_icons << button->text();
            }
        }
        seen.default_button = box->standardButton(box->defaultButton());
        if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            seen.label_lines =
                qRound(label->height() / double(QFontMetrics(label->font()).lineSpacing()));
            seen.text_indent = label->geometry().left() - box->layout()->contentsMargins().left();
        }
        seen.frame = box->frameGeometry();
        seen.screen = box->screen()->availableGeometry();
        box->done(seen.default_button != QMessageBox::NoButton ? seen.default_button
                                                               : QMessageBox::Ok);
    });
    poll->start(5);
}

}  // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT

    static void check_plain(const SeenBox& seen) {
        QVERIFY(seen.seen);
        QCOMPARE(seen.title, QStringLiteral("pixdeck"));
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

    void lines_as_the_text_breaks_them_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QMessageBox::StandardButtons>("buttons");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QMessageBox::StandardButton>("default_button");
        QTest::newRow("question") << "Close pixdeck without saving the colour code table?"
                                  << QMessageBox::StandardButtons(QMessageBox::Yes |
                                                                  QMessageBox::No)
                                  << 1 << QMessageBox::Yes;
        QTest::newRow("wider than half the screen")
            << "Cannot save the colour code table \"/home/author/quillrun/color_codes.txt\": "
               "Permission denied."
            << QMessageBox::StandardButtons(QMessageBox::Ok) << 1 << QMessageBox::NoButton;
        QTest::newRow("two lines")
            << "The row was not added.\nThe table is full."
            << QMessageBox::StandardButtons(QMessageBox::Ok) << 2 << QMessageBox::NoButton;
    }
    void lines_as_the_text_breaks_them() {
        QFETCH(QString, text);
        QFETCH(QMessageBox::StandardButtons, buttons);
        QFETCH(int, lines);
        QFETCH(QMessageBox::StandardButton, default_button);
        SeenBox seen;
        look_at_next_box(seen);
        show_message_box(nullptr, text, buttons);
        check_plain(seen);
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(seen.label_lines, lines);
        QCOMPARE(seen.default_button, default_button);
    }

    // A line wider than the screen is the one case that wraps: the box stays on the screen.
    void line_wider_than_the_screen_wraps() {
        SeenBox seen;
        look_at_next_box(seen);
        show_message_box(nullptr, QStringLiteral("wide words ").repeated(40).trimmed(),
                         QMessageBox::Ok);
        check_plain(seen);
        if (QTest::currentTestFailed()) {
            return;
        }
        QVERIFY2(seen.label_lines > 1, qPrintable(QString::number(seen.label_lines)));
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
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const QString config = runtime.filePath(QStringLiteral("screen.json"));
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
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
    QApplication app(argc, argv);
    pixdeck::MessageBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "message_box_test.moc"
