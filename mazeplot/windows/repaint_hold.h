// Repaints of one widget gathered while a long run changes it many times between two frames.
#pragma once

#include <QObject>
#include <QRect>
#include <QTimer>

class QWidget;

namespace mazeplot {

// Passes a widget's repaints on at once, or while held gathers them into one area that reaches
// the screen at most every kIntervalMs and when the hold ends. The widget's own drawing stays
// current throughout, so a paint the window system asks for meanwhile shows it as it is.
class RepaintHold : public QObject {
  public:
    explicit RepaintHold(QWidget& widget);

    // Starts or ends the hold; ending it repaints what was gathered.
    void hold(bool held);
    // Repaints `area` of the widget now, or with the next gathered repaint while held.
    void update(const QRect& area);

    static constexpr int kIntervalMs = 50;

  private:
    void repaint_gathered();

    QWidget& widget_;
    QTimer timer_;
    bool held_ = false;
    QRect gathered_;
};

}  // namespace mazeplot
