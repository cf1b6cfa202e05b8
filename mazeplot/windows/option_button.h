// An option button that becomes the chosen one of its group whenever it takes the focus,
// by the Tab key, by a click or from the program.
#pragma once

#include <QRadioButton>

namespace mazeplot {

class OptionButton : public QRadioButton {
  public:
    OptionButton(const QString& text, QWidget* parent);

    // Makes this button the focus of its window, and so the chosen one, even while the window
    // is not active yet and its focus-in event is still to come.
    void take_focus();

  protected:
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace mazeplot
