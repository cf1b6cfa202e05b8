#include "common/widgets/message_box.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <cstdio>

#include "common/widgets/code_text.h"
#include "common/widgets/end_signals.h"

namespace common {

namespace {

// QMessageBox as the programs' boxes look: no icon anywhere and no room kept for one, and a
// width that follows the text's own lines rather than a fixed share of the screen.
class PlainMessageBox : public QMessageBox {
  public:
    PlainMessageBox(const QString& title, const QString& text, StandardButtons buttons,
                    QWidget* parent)
        : QMessageBox(NoIcon, title, text, buttons, parent) {}

  protected:
    bool event(QEvent* event) override {
        const bool handled = QMessageBox::event(event);
        // QMessageBox sizes itself again on every layout request; the text's size wins.
        if (event->type() == QEvent::LayoutRequest && isVisible()) {
            fit_to_text();
        }
        return handled;
    }

    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        fit_to_text();
        if (!event->spontaneous()) {
            centre();
        }
    }

  private:
    void fit_to_text() {
        // Buttons get theme icons when they are made, whatever the box's own icon.
        for (QAbstractButton* button : buttons()) {
            button->setIcon(QIcon());
        }
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (label == nullptr || grid == nullptr) {
            return;
        }
        // Without an icon the layout still keeps a blank column and a gap in front of the
        // text; the text's column takes that room and any width to spare.
        for (int i = grid->count() - 1; i >= 0; --i) {
            if (grid->itemAt(i)->spacerItem() != nullptr) {
                delete grid->takeAt(i);
            }
        }
        grid->setHorizontalSpacing(0);
        int row = 0, column = 0, row_span = 0, column_span = 0;
        grid->getItemPosition(grid->indexOf(label), &row, &column, &row_span, &column_span);
        grid->setColumnStretch(column, 1);

        const int screen_width =
            screen()->availableGeometry().width() - (frameGeometry().width() - geometry().width());
        label->setWordWrap(false);
        grid->activate();
        const int title_width = QFontMetrics(font()).horizontalAdvance(windowTitle()) + 50;
        int width = std::max(grid->totalMinimumSize().width(), title_width);
        if (width > screen_width) {
            label->setWordWrap(true);
            width = screen_width;
        }
        grid->activate();
        const int height = grid->hasHeightForWidth() ? grid->totalHeightForWidth(width)
                                                     : grid->totalMinimumSize().height();
        setFixedSize(width, height);
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }

    // Over the middle of the parent's window while it is shown, else of the screen.
    void centre() {
        const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
        const QRect screen_area = screen()->availableGeometry();
        const QPoint middle = owner != nullptr && owner->isVisible()
                                  ? owner->frameGeometry().center()
                                  : screen_area.center();
        QRect frame = frameGeometry();
        frame.moveCenter(middle);
        frame.moveLeft(
            std::clamp(frame.left(), screen_area.left(),
                       std::max(screen_area.left(), screen_area.right() - frame.width() + 1)));
        frame.moveTop(
            std::clamp(frame.top(), screen_area.top(),
                       std::max(screen_area.top(), screen_area.bottom() - frame.height() + 1)));
        move(frame.topLeft());
    }
};

}  // namespace

QMessageBox::StandardButton show_message_box(QWidget* parent, const QString& title,
                                             const QString& text, MessageButtons buttons) {
    const bool yes_no = buttons == MessageButtons::YesNo;
    // The program is ending on a signal: the text goes to standard error, and no box waits.
    if (ending_by_signal()) {
        print_message(title, text);
        return yes_no ? QMessageBox::No : QMessageBox::Ok;
    }
    // Texts may break their lines with CR LF; the dialog wants one line break character.
    PlainMessageBox box(title, box_form(text),
                        yes_no ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok, parent);
    if (yes_no) {
        box.setDefaultButton(QMessageBox::Yes);
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void print_message(const QString& title, const QString& text) {
    QString line = title + QStringLiteral(": ") + text + QLatin1Char('\n');
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    std::fputs(line.toLocal8Bit().constData(), stderr);
}

}  // namespace common
