// Option buttons that form one group per frame: one Tab stop, chosen by focus and arrow keys.
#pragma once

#include <QRadioButton>
#include <vector>

namespace mazeplot {

// An option button that becomes the chosen one of its group (the option buttons with the same
// parent) whenever it takes the focus: by a click, by the arrow keys or from the program. Only
// the chosen button of a group is a Tab stop; the arrow keys move the choice through the group
// in its Tab order, and round from the last button to the first.
class OptionButton : public QRadioButton {
  public:
    OptionButton(const QString& text, QWidget* parent);

    // Makes this button the focus of its window, and so the chosen one, even while the window
    // is not active yet and its focus-in event is still to come.
    void take_focus();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // This button and then the others of its group that can take the focus, in Tab order.
    std::vector<OptionButton*> group_from_here() const;
    // Leaves the Tab stop of the group on this button alone; the others still take a click.
    void hold_tab_stop();
};

// The arrow keys on the buttons and check boxes of `window` move the focus along its Tab
// order as Tab and Shift+Tab do, passing every option button by: they never enter a group.
void keep_arrow_keys_out_of_option_groups(QWidget& window);

}  // namespace mazeplot
