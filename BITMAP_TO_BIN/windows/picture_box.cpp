#include "picture_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "picture_source.h"

namespace pixdeck {

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent), image_(compose_picture({})), pixels_(converted_pixels({})) {
    setFixedSize(image_.size());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::show_picture(const QImage& picture) {
    image_ = compose_picture(picture);
    pixels_ = converted_pixels(picture);
    update();
    emit changed();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), image_);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    // On a scaled screen a platform that passes positions between whole pixels (Wayland, the
    // offscreen platform) lands a press inside a pixel's square; rounding would pick the next
    // pixel from the right or lower half of one, and nothing from that half of the last.
    const QPointF at = event->position();
    const QPoint position(static_cast<int>(std::floor(at.x())),
                          static_cast<int>(std::floor(at.y())));
    if (image_.rect().contains(position)) emit pressed(position);
    event->accept();
}

}  // namespace pixdeck
