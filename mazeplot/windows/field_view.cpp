/*
 * Shows the level from an image that is kept up to date cell by cell, so a paint only copies the
 * exposed part. Mouse events are turned into signals that carry a cell index, and a pressed cell
 * keeps them until the buttons are up.
 */
#include "field_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

namespace mazeplot {

FieldView::FieldView(const LevelGrid& grid, const ImageList& pictures, QWidget* parent)
    : QWidget(parent), field_(grid, pictures), repaints_(*this) {
    setObjectName(QStringLiteral("imgD"));
    const int first = 1;
    setGeometry(cell_left(first), cell_top(first), kFieldWidth, kFieldHeight);
    setMouseTracking(true);
    // paintEvent() covers the whole exposed area, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FieldView::show_grid(const LevelGrid& grid) {
    field_.set_grid(grid);
    update();
}

void FieldView::set_borders(bool on) {
    field_.set_borders(on);
    update();
}

void FieldView::repaint_cell(int index) {
    // The image must change first, since the repaint copies from it.
    field_.draw_cell(index);
    repaints_.update(cell_rect(index));
}

void FieldView::hold_repaints(bool held) { repaints_.hold(held); }

QRect FieldView::cell_rect(int index) const {
    // Cell positions are in the parent's pixels; subtracting the view's own position makes them
    // local, and cell_under() adds it back.
    return QRect(cell_left(index) - x(), cell_top(index) - y(), kCellSize, kCellSize);
}

int FieldView::cell_under(QPointF local) const {
    // Floor, not round: a pointer at x 15.6 is still over the cell that ends at 15.
    return cell_at(qFloor(local.x()) + x(), qFloor(local.y()) + y());
}

void FieldView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawImage(area.topLeft(), field_.image(), area);
}

void FieldView::mousePressEvent(QMouseEvent* event) {
    // A second button pressed during a drag stays with the first cell.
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
    // Letting go of one of two buttons does not end the hold.
    if (event->buttons() == Qt::NoButton) {
        pressed_cell_ = 0;
    }
}

}  // namespace mazeplot
