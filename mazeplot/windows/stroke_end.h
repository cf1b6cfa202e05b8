// The end of a Shift stroke: any input other than the pointer moving over the field.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace mazeplot {

class StrokeEnd : public QObject {
  public:
    // Calls `on_end` for every key pressed or let go (Shift included), every button pressed and
    // every wheel turn anywhere in the program, and whenever the pointer leaves `field`.
    StrokeEnd(QWidget& field, std::function<void()> on_end);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& field_;
    std::function<void()> on_end_;
};

}  // namespace mazeplot
