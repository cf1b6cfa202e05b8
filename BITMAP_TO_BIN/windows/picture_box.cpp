#include "picture_box.h"

#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QSize size, QColor background, QWidget* parent)
    : QWidget(parent), image_(size, QImage::Format_RGB32), background_(background) {
    setFixedSize(size);
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_.fill(background_);
}

void PictureBox::show_picture(const QImage& picture) {
    image_.fill(background_);
    if (!picture.isNull()) {
        QImage source = picture;
        source.setDevicePixelRatio(1.0);
        QPainter painter(&image_);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(QPoint(0, 0), source);
    }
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
