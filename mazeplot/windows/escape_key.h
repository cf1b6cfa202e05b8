// Escape seen by a window before the control that has the focus, whichever control that is.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace mazeplot {

class EscapeKey : public QObject {
  public:
    // Calls `on_escape` for every press of Escape, with any shift state, aimed at `window` or
    // at any control inside it; the press goes no further. Other keys pass untouched.
    EscapeKey(QWidget& window, std::function<void()> on_escape);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& window_;
    std::function<void()> on_escape_;
};

}  // namespace mazeplot
