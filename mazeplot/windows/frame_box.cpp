/*
 * Draws a thin box along the widget's edges, with the caption interrupting its top line.
 */
#include "frame_box.h"

#include <QPainter>

namespace mazeplot {

FrameBox::FrameBox(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {}

void FrameBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // The top line runs through the middle of the caption.
    const int line = caption_.isEmpty() ? 0 : metrics.height() / 2;
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so both shrink
    // by 1 to keep the right and bottom edges visible.
    painter.drawRect(rect().adjusted(0, line, -1, -1));
    if (caption_.isEmpty()) {
        return;
    }
    const int indent = 6;
    const QRect text(indent, 0, metrics.horizontalAdvance(caption_), metrics.height());
    // Covers the line behind the caption, so this has to follow the box and precede the text.
    painter.fillRect(text, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, caption_);
}

}  // namespace mazeplot
