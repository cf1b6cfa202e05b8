// Picture1's kind of control: the 16 x 16 picture area whose pixels the converter reads.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

#include "db_lines.h"

namespace pixdeck {

// A picture area of the converted 16 x 16 pixels holding a persistent image: what it shows and what
// its pixels read come from that image, which only a new picture changes. Where no picture covers
// it, it shows the converter's background colour, not the desktop's.
class PictureBox : public QWidget {
    Q_OBJECT

  public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Rebuilds the image as compose_picture does: the background, then picture unscaled from
    // the top-left corner, clipped, with its alpha composed over the background.
    void show_picture(const QImage& picture);

    const QImage& image() const { return image_; }
    // The pixels the converter reads, with those that were transparent in the picture marked.
    const PicturePixels& pixels() const { return pixels_; }

  signals:
    // Any mouse button went down over the pixel at position.
    void pressed(QPoint position);
    // The image was rebuilt for a new picture.
    void changed();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QImage image_;
    PicturePixels pixels_;
};

}  // namespace pixdeck
