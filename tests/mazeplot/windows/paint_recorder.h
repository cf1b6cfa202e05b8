// What a widget paints, gathered from its paint events.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

namespace mazeplot::testing {

// For the tests that check a change repaints only what it changed.

class PaintRecorder : public QObject {
  public:
    // Watches `widget` from now on.
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    // Every area painted since the recorder was made or this was last cleared.
    QRegion painted;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

}  // namespace mazeplot::testing
