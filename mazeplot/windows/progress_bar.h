// The progress bar that the output and load windows share.
#pragma once

#include <QWidget>

#include "repaint_hold.h"

namespace mazeplot {

// A row of blocks in a thin box, with the Min, Max and Value of the common control; a step
// repaints only the strip whose filled width changed.
class ProgressBar : public QWidget {
    Q_OBJECT

  public:
    explicit ProgressBar(QWidget* parent);

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int value() const { return value_; }
    // Set as the common control takes them: callers keep the value within the range.
    void setMinimum(int minimum);
    void setMaximum(int maximum);
    void setValue(int value);
    // Starts a run of `steps` steps: the range 0..steps, the value 0.
    void start(int steps);
    // One step on; the value never passes the maximum.
    void step();
    // While held, the strips that steps fill reach the screen together at most every
    // RepaintHold::kIntervalMs and when the hold ends: a load steps once per character, far
    // more often than a screen shows a frame.
    void hold_repaints(bool held);

  signals:
    void valueChanged(int value);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The area inside the box that the blocks fill.
    QRect inside() const;
    // How many pixels of the inside the blocks fill at `value`.
    int filled_width(int value) const;
    // Schedules a repaint of what changes from `old_width` filled pixels to the current ones.
    void repaint_between(int old_width);

    RepaintHold repaints_;
    int minimum_ = 0;
    int maximum_ = 100;
    int value_ = 0;
};

}  // namespace mazeplot
