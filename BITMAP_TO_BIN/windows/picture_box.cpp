#include "picture_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "picture_source.h"

namespace pixdeck {

PictureBox::PictureBox(QColor background, QWidget* parent)
    : QWidget(parent), image_(compose_picture({}, background)), background_(background) {
    setFixedSize(image_.size());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::show_picture(const QImage& picture) {
    image_ = compose_picture(picture, background_);
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), image_);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    if (image_.rect().contains(position)) emit pressed(position);
    event->accept();
}

}  // namespace pixdeck
