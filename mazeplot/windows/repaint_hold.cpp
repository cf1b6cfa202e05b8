/*
 * Passes repaint areas straight to the widget, or while held joins them into one rectangle that
 * goes out when the single-shot timer fires or the hold ends.
 */
#include "repaint_hold.h"

#include <QWidget>

namespace mazeplot {

RepaintHold::RepaintHold(QWidget& widget) : widget_(widget) {
    timer_.setSingleShot(true);
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &RepaintHold::repaint_gathered);
}

void RepaintHold::hold(bool held) {
    held_ = held;
    if (!held) {
        repaint_gathered();
    }
}

void RepaintHold::update(const QRect& area) {
    if (!held_) {
        widget_.update(area);
        return;
    }
    // The first area gathered starts the wait; the ones after it join it.
    if (gathered_.isEmpty()) {
        timer_.start();
    }
    // The union is the bounding rectangle, so two strips far apart also repaint what lies between
    // them.
    gathered_ |= area;
}

void RepaintHold::repaint_gathered() {
    timer_.stop();
    if (gathered_.isEmpty()) {
        return;
    }
    widget_.update(gathered_);
    gathered_ = QRect();
}

}  // namespace mazeplot
