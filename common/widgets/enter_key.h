// Enter on a command button presses it, as on the desktop our users come from.
#pragma once

class QPushButton;
class QWidget;

namespace common {

// `button` clicks when Enter or Return is pressed and let go while it has the focus, as Space
// does: the press holds it down, a key held down clicks once, when it is let go, and its repeats
// type nothing into a box that takes the focus meanwhile. Other keys are left alone.
void click_on_enter(QPushButton& button);

// The same for every command button of `window`, once built, so that Enter in a text box stays
// the text box's own.
void click_focused_buttons_on_enter(QWidget& window);

}  // namespace common
