#include "field_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>
#include <algorithm>

namespace mazeplot {

FieldView::FieldView(const LevelGrid& grid, const ImageList& pictures, QWidget* parent)
    : QWidget(parent), grid_(grid), pictures_(pictures) {
    setObjectName(QStringLiteral("imgD"));
    const int first = 1;
    setGeometry(cell_left(first), cell_top(first), kColumns * kCellSize, kRows * kCellSize);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FieldView::set_borders(bool on) {
    borders_ = on;
    update();
}

void FieldView::repaint_cell(int index) { update(cell_rect(index)); }

QRect FieldView::cell_rect(int index) const {
    return QRect(cell_left(index) - x(), cell_top(index) - y(), kCellSize, kCellSize);
}

int FieldView::cell_under(QPointF local) const {
    // Floor, not round: a pointer at x 15.6 is still over the cell that ends at 15.
    return cell_at(qFloor(local.x()) + x(), qFloor(local.y()) + y());
}

void FieldView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect().intersected(rect());
    if (area.isEmpty()) {
        return;
    }
    // Only the cells that the dirty area touches.
    const int first_column = area.left() / kCellSize;
    const int last_column = std::min(area.right() / kCellSize, kColumns - 1);
    const int first_row = area.top() / kCellSize + 1;
    const int last_row = std::min(area.bottom() / kCellSize + 1, kRows);
    painter.setPen(Qt::black);
    for (int row = first_row; row <= last_row; ++row) {
        for (int column = first_column; column <= last_column; ++column) {
            const int index = cell_index(row, column);
            const QRect cell = cell_rect(index);
            painter.drawPixmap(cell.topLeft(), pictures_.picture(grid_.cell_kind(index)));
            if (borders_) {
                painter.drawRect(cell.adjusted(0, 0, -1, -1));
            }
        }
    }
}

void FieldView::mousePressEvent(QMouseEvent* event) {
    if (pressed_cell_ == 0) {
        pressed_cell_ = cell_under(event->position());
    }
    if (pressed_cell_ != 0) {
        emit cellMouseDown(pressed_cell_, event->button(), event->modifiers());
    }
}

void FieldView::mouseMoveEvent(QMouseEvent* event) {
    // A release can be lost to a modal box opened by the press; the buttons tell the truth.
    if (event->buttons() == Qt::NoButton) {
        pressed_cell_ = 0;
    }
    const int index = pressed_cell_ != 0 ? pressed_cell_ : cell_under(event->position());
    if (index != 0) {
        emit cellMouseMove(index, event->buttons(), event->modifiers());
    }
}

void FieldView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->buttons() == Qt::NoButton) {
        pressed_cell_ = 0;
    }
}

}  // namespace mazeplot
