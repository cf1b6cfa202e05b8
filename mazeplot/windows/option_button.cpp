/*
 * Keeps three things on the same button of an option group: the choice, the keyboard focus and the
 * group's single Tab stop. Focus arriving checks the button, the toggled signal that follows moves
 * the Tab stop to it, and an arrow key inside a group hands the focus to a neighbour. The other
 * buttons of a window get an event filter that sends their arrow keys along the focus chain. Both
 * walks rely on that chain being a ring, and end when they are back where they began.
 */
#include "option_button.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QProxyStyle>

namespace mazeplot {

namespace {

// The buttons are 13 pixels high; a round mark of 12 fits in them without being cut.
class OptionMarkStyle : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_ExclusiveIndicatorWidth || metric == PM_ExclusiveIndicatorHeight) {
            return 12;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle* option_mark_style() {
    // The application owns the style, since setStyle() takes no ownership. The QPointer turns null
    // when the application deletes it, so the next call makes a new one.
    static QPointer<QStyle> style;
    if (!style) {
        style = new OptionMarkStyle;
        style->setParent(qApp);
    }
    return style;
}

// Which way an arrow key moves: +1 on to the next control, -1 back, 0 for any other key.
int arrow_step(int key) {
    switch (key) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            return 1;
        case Qt::Key_Left:
        case Qt::Key_Up:
            return -1;
        default:
            return 0;
    }
}

// Asks for visibility relative to the window, so the answer is also right before the window itself
// is shown.
bool takes_focus_now(const QWidget& widget) {
    return widget.isEnabled() && widget.isVisibleTo(widget.window());
}

// Moves the arrow keys' focus steps of one button along the Tab order, past the option buttons.
class ArrowsPastOptionGroups : public QObject {
  public:
    explicit ArrowsPastOptionGroups(QWidget& button) : QObject(&button), button_(button) {
        button.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &button_ || event->type() != QEvent::KeyPress) {
            return false;
        }
        const int step = arrow_step(static_cast<QKeyEvent*>(event)->key());
        if (step == 0) {
            return false;
        }
        QWidget* next = nullptr;
        for (QWidget* w = along(button_, step); w != &button_; w = along(*w, step)) {
            // The chosen button of a group is a Tab stop too, so the focus policy alone would let
            // the arrows in; the cast keeps them out.
            if (w->window() == button_.window() && dynamic_cast<OptionButton*>(w) == nullptr &&
                (w->focusPolicy() & Qt::TabFocus) && w->focusProxy() == nullptr &&
                takes_focus_now(*w)) {
                next = w;
                break;
            }
        }
        if (next != nullptr) {
            next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        }
        // The key is consumed even when no other control was found, or the button's own arrow
        // handling would move the focus.
        return true;
    }

  private:
    static QWidget* along(QWidget& widget, int step) {
        return step > 0 ? widget.nextInFocusChain() : widget.previousInFocusChain();
    }

    QWidget& button_;
};

}  // namespace

OptionButton::OptionButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {
    setStyle(option_mark_style());
    connect(this, &QAbstractButton::toggled, this, [this](bool chosen) {
        // The button that loses the choice sends toggled(false), and must not claim the Tab stop.
        if (chosen) {
            hold_tab_stop();
        }
    });
}

void OptionButton::take_focus() {
    setFocus(Qt::OtherFocusReason);
    setChecked(true);
}

void OptionButton::focusInEvent(QFocusEvent* event) {
    setChecked(true);
    QRadioButton::focusInEvent(event);
}

void OptionButton::keyPressEvent(QKeyEvent* event) {
    const int step = arrow_step(event->key());
    if (step == 0) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    const std::vector<OptionButton*> group = group_from_here();
    // With buttons A, B and C, the list seen from C is C, A, B: forward takes index 1 % 3, which
    // is A, and back takes the last, B. A button alone gets itself both ways, as 1 % 1 is 0.
    OptionButton* target = step > 0 ? group[1 % group.size()] : group.back();
    target->take_focus();
}

std::vector<OptionButton*> OptionButton::group_from_here() const {
    std::vector<OptionButton*> group{const_cast<OptionButton*>(this)};
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        auto* option = dynamic_cast<OptionButton*>(w);
        if (option != nullptr && option->parentWidget() == parentWidget() &&
            takes_focus_now(*option)) {
            group.push_back(option);
        }
    }
    return group;
}

void OptionButton::hold_tab_stop() {
    // Looks at direct children only, so a group in a nested frame keeps its own Tab stop. The
    // button needs a parent here.
    for (auto* option : parentWidget()->findChildren<OptionButton*>(Qt::FindDirectChildrenOnly)) {
        option->setFocusPolicy(option == this ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

// Covers the buttons that exist at the call, so it belongs after the window's controls are made.
// Each filter is a child of its button and goes with it.
void keep_arrow_keys_out_of_option_groups(QWidget& window) {
    for (auto* button : window.findChildren<QAbstractButton*>()) {
        if (dynamic_cast<OptionButton*>(button) == nullptr) {
            new ArrowsPastOptionGroups(*button);
        }
    }
}

}  // namespace mazeplot
