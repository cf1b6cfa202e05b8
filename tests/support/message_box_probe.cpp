/*
 * Records what a modal message box shows and then closes it, so a test can check a box whose
 * opening call blocks. A timer started beforehand fires inside the box's own event loop, copies
 * the details into the caller's SeenBox and clicks a button. The checks run afterwards on that
 * copy, which must outlive the polling.
 */
#include "message_box_probe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace common::testing {

int IconButtonsStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                QStyleHintReturn* data) const {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
    return QProxyStyle::styleHint(hint, option, widget, data);
}

void look_at_next_box(SeenBox& seen) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        // Stopped before events are processed below, so this handler cannot run again inside
        // itself.
        poll->stop();
        poll->deleteLater();
        QCoreApplication::processEvents();
        seen.seen = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons()) {
            if (!button->icon().isNull()) seen.buttons_with_icons << button->text();
        }
        seen.buttons = box->standardButtons();
        seen.default_button = box->standardButton(box->defaultButton());
        if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            // Height over line spacing, rounded: 34 pixels at a spacing of 17 gives 2 lines.
            seen.label_lines =
                qRound(label->height() / double(QFontMetrics(label->font()).lineSpacing()));
            seen.text_indent = label->geometry().left() - box->layout()->contentsMargins().left();
        }
        seen.frame = box->frameGeometry();
        seen.screen = box->screen()->availableGeometry();
        QAbstractButton* answer = box->defaultButton();
        if (answer == nullptr && !box->buttons().isEmpty()) answer = box->buttons().first();
        // The click comes last because it can end the box, and everything above reads it while
        // open.
        if (answer != nullptr) answer->click();
    });
    poll->start(5);
}

// A failed check returns only from this function, so callers ask QTest::currentTestFailed() before
// going on. Without a found label, text_indent stays -1 and fails here.
void check_plain(const SeenBox& seen, const QString& title) {
    QVERIFY(seen.seen);
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons_with_icons, QStringList());
    QCOMPARE(seen.text_indent, 0);
    QVERIFY2(seen.screen.contains(seen.frame), "the box lies within the screen");
}

}  // namespace common::testing
