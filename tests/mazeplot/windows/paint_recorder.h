// What a widget paints, gathered from its paint events, and how many events of a kind reach it.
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

// Counts the events of one type that reach `target` (those that filters installed later
// let through).
class EventCounter : public QObject {
  public:
    EventCounter(QObject* target, QEvent::Type type, int& count) : type_(type), count_(count) {
        target->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count_ += event->type() == type_;
        return false;
    }

  private:
    QEvent::Type type_;
    int& count_;
};

}  // namespace mazeplot::testing
