#include "field_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cstring>

namespace mazeplot {

FieldView::FieldView(const LevelGrid& grid, const ImageList& pictures, QWidget* parent)
    : QWidget(parent),
      grid_(grid),
      pictures_(pictures),
      field_(kColumns * kCellSize, kRows * kCellSize, QImage::Format_RGB32) {
    setObjectName(QStringLiteral("imgD"));
    const int first = 1;
    setGeometry(cell_left(first), cell_top(first), field_.width(), field_.height());
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    draw_all_cells();
}

void FieldView::set_borders(bool on) {
    borders_ = on;
    draw_all_cells();
    update();
}

void FieldView::draw_all_cells() {
    for (int index = 1; index <= kCellCount; ++index) {
        draw_cell(index);
    }
}

void FieldView::repaint_cell(int index) {
    draw_cell(index);
    update(cell_rect(index));
}

QRect FieldView::cell_rect(int index) const {
    return QRect(cell_left(index) - x(), cell_top(index) - y(), kCellSize, kCellSize);
}

void FieldView::draw_cell(int index) {
    // Row by row copies: a painter per cell would cost more than the copy itself.
    const QImage& picture = pictures_.picture(grid_.cell_kind(index));
    const QRect cell = cell_rect(index);
    const auto row_bytes = static_cast<std::size_t>(kCellSize) * sizeof(QRgb);
    for (int line = 0; line < kCellSize; ++line) {
        auto* target = reinterpret_cast<QRgb*>(field_.scanLine(cell.top() + line)) + cell.left();
        std::memcpy(target, picture.constScanLine(line), row_bytes);
        if (borders_) {
            const QRgb black = qRgb(0, 0, 0);
            if (line == 0 || line == kCellSize - 1) {
                std::fill(target, target + kCellSize, black);
            }
            target[0] = black;
            target[kCellSize - 1] = black;
        }
    }
}

int FieldView::cell_under(QPointF local) const {
    // Floor, not round: a pointer at x 15.6 is still over the cell that ends at 15.
    return cell_at(qFloor(local.x()) + x(), qFloor(local.y()) + y());
}

void FieldView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawImage(area.topLeft(), field_, area);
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
