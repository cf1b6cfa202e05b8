/*
 * Draws progress as a row of blocks and narrows each change of range or value to the strip of
 * pixels it alters. The setters measure the filled width before and after the change and pass the
 * difference to the repaint hold, which forwards it at once or later. Painting reads the current
 * fields, so a delayed repaint shows the latest state.
 */
#include "progress_bar.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace mazeplot {

namespace {

constexpr int kBorder = 2;  // the box's line and a pixel of space inside it
constexpr int kBlockGap = 2;

}  // namespace

ProgressBar::ProgressBar(QWidget* parent) : QWidget(parent), repaints_(*this) {
    // paintEvent() covers the whole rectangle itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ProgressBar::setMinimum(int minimum) {
    // Must be measured before the field changes, or there would be no difference left to repaint.
    const int old_width = filled_width(value_);
    minimum_ = minimum;
    repaint_between(old_width);
}

void ProgressBar::setMaximum(int maximum) {
    const int old_width = filled_width(value_);
    maximum_ = maximum;
    repaint_between(old_width);
}

void ProgressBar::setValue(int value) {
    if (value == value_) {
        return;
    }
    const int old_width = filled_width(value_);
    value_ = value;
    repaint_between(old_width);
    emit valueChanged(value_);
}

void ProgressBar::start(int steps) {
    setMinimum(0);
    setMaximum(steps);
    setValue(0);
}

void ProgressBar::step() {
    if (maximum_ > value_) {
        setValue(value_ + 1);
    }
}

void ProgressBar::hold_repaints(bool held) { repaints_.hold(held); }

QRect ProgressBar::inside() const { return rect().adjusted(kBorder, kBorder, -kBorder, -kBorder); }

int ProgressBar::filled_width(int value) const {
    // Widened before subtracting, so that neither a very wide range nor the product below
    // overflows an int.
    const qint64 span = qint64(maximum_) - minimum_;
    const QRect area = inside();
    // An empty range fills nothing, which also keeps the division below from dividing by zero.
    if (span <= 0 || area.isEmpty()) {
        return 0;
    }
    const qint64 done = std::clamp<qint64>(qint64(value) - minimum_, 0, span);
    // Rounds down, so the bar is full only at the maximum: 196 pixels at 33 of 100 give 6468 / 100
    // = 64.
    return static_cast<int>(area.width() * done / span);
}

void ProgressBar::repaint_between(int old_width) {
    const int new_width = filled_width(value_);
    if (new_width == old_width) {
        return;
    }
    const QRect area = inside();
    // Going from 64 to 66 pixels, or back, repaints the same strip: 2 pixels wide, 64 in from the
    // left.
    const int left = std::min(old_width, new_width);
    repaints_.update(
        QRect(area.left() + left, area.top(), std::abs(new_width - old_width), area.height()));
}

void ProgressBar::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    const QRect box = rect();
    painter.fillRect(box, palette().color(QPalette::Base));
    // The box's one-pixel line as four fills: a pen outline draws the same pixels at several
    // times the cost, at every step.
    const QColor line = palette().color(QPalette::Mid);
    painter.fillRect(QRect(box.left(), box.top(), box.width(), 1), line);
    painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), line);
    painter.fillRect(QRect(box.left(), box.top(), 1, box.height()), line);
    painter.fillRect(QRect(box.right(), box.top(), 1, box.height()), line);

    const QRect area = inside();
    const int filled = filled_width(value_);
    // An inside height of 9 gives blocks of 6 pixels, one every 8. With 20 pixels filled they
    // start at 0, 8 and 16, and the last is cut to 4.
    const int block = std::max(4, area.height() * 2 / 3);
    const QColor colour = palette().color(QPalette::Highlight);
    for (int x = 0; x < filled; x += block + kBlockGap) {
        painter.fillRect(
            QRect(area.left() + x, area.top(), std::min(block, filled - x), area.height()), colour);
    }
}

}  // namespace mazeplot
