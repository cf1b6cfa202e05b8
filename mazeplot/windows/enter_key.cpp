/*
 * Gives each push button of a window an event filter that turns a plain Enter or Return into a
 * click. The button owns its filter, so the two go together.
 */
#include "enter_key.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace mazeplot {

namespace {

class ClickOnEnter : public QObject {
  public:
    explicit ClickOnEnter(QPushButton& button) : QObject(&button), button_(button) {
        button.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &button_ || event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the numeric keypad carries this modifier, which must not count as a shift
        // state.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            modifiers != Qt::NoModifier) {
            return false;
        }
        if (!key->isAutoRepeat() && button_.isEnabled()) {
            button_.click();
        }
        // Repeats and presses on a disabled button are swallowed too, so they reach no other
        // handler.
        return true;
    }

  private:
    QPushButton& button_;
};

}  // namespace

void click_focused_buttons_on_enter(QWidget& window) {
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        new ClickOnEnter(*button);
    }
}

}  // namespace mazeplot
