#include "progress_bar.h"

#include <QPainter>

namespace mazeplot {

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {
    setTextVisible(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect box = rect();
    painter.fillRect(box, palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(box.adjusted(0, 0, -1, -1));

    const QRect inside = box.adjusted(2, 2, -2, -2);
    const qint64 span = qint64(maximum()) - minimum();
    if (span <= 0 || inside.isEmpty()) {
        return;
    }
    const qint64 done = qBound<qint64>(0, qint64(value()) - minimum(), span);
    const int filled = static_cast<int>(inside.width() * done / span);
    const int block = qMax(4, inside.height() * 2 / 3);
    const int gap = 2;
    const QColor colour = palette().color(QPalette::Highlight);
    for (int x = 0; x < filled; x += block + gap) {
        painter.fillRect(
            QRect(inside.left() + x, inside.top(), qMin(block, filled - x), inside.height()),
            colour);
    }
}

}  // namespace mazeplot
