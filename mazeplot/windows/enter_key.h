// Enter on a command button presses it, as on the desktop the editor's users come from.
#pragma once

class QWidget;

namespace mazeplot {

// Every command button of `window`, once built, clicks when Enter or Return is pressed and let
// go while it has the focus, as Space does; a key held down clicks once, when it is let go.
// Other keys and controls are left alone, so Enter in a text box stays the text box's own.
void click_focused_buttons_on_enter(QWidget& window);

}  // namespace mazeplot
