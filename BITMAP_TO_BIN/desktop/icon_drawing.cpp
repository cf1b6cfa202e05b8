// Draws the converter's hicolor icons: a colour swatch, sixteen colours on a dark card.

#include <QColor>
#include <QImage>
#include <QPainter>

#include "icon_tool.h"

namespace {

constexpr int kCards = 4;  // cards per row and per column
constexpr QRgb kColours[kCards * kCards] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

}  // namespace

QImage icon_tool::draw_icon(int size) {
    if (size < 16) return {};
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2A, 0x2A, 0x33));
    const qreal radius = size / 10.0;
    painter.drawRoundedRect(QRectF(0, 0, size, size), radius, radius);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Whole-pixel cards, the left-over pixels shared out as margin.
    const int gap = size / 32;
    const int card = (size - 2 * (size / 16) - (kCards - 1) * gap) / kCards;
    const int margin = (size - kCards * card - (kCards - 1) * gap) / 2;
    for (int i = 0; i < kCards * kCards; ++i) {
        const int x = margin + (i % kCards) * (card + gap);
        const int y = margin + (i / kCards) * (card + gap);
        painter.fillRect(x, y, card, card, QColor::fromRgb(kColours[i]));
    }
    return image;
}
