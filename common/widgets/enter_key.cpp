#include "common/widgets/enter_key.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace common {

namespace {

bool is_enter(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Enter works as Space does on a button: the press holds the button down, its repeats are
// swallowed, and the release clicks. A click on the press would open the next window while the
// key is still down, and the key's repeats would then type line breaks into that window's text.
class ClickOnEnter : public QObject {
  public:
    explicit ClickOnEnter(QPushButton& button) : QObject(&button), button_(button) {
        button.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &button_) return false;
        if (event->type() == QEvent::FocusOut && held_) {
            held_ = false;
            button_.setDown(false);
            return false;
        }
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!is_enter(*key)) return false;
        if (key->isAutoRepeat()) return true;
        if (event->type() == QEvent::KeyPress) {
            held_ = button_.isEnabled();
            button_.setDown(held_);
            return true;
        }
        if (held_) {
            held_ = false;
            button_.setDown(false);
            button_.click();
        }
        return true;
    }

  private:
    QPushButton& button_;
    bool held_ = false;
};

}  // namespace

void click_on_enter(QPushButton& button) { new ClickOnEnter(button); }

void click_focused_buttons_on_enter(QWidget& window) {
    for (QPushButton* button : window.findChildren<QPushButton*>()) click_on_enter(*button);
}

}  // namespace common
