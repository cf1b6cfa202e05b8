#include "picture_source.h"

#include <QBuffer>
#include <QColor>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QStringList>
#include <algorithm>

namespace pixdeck {

namespace {

// Bytes per pixel of the widest format a reader may decode into (64-bit colour).
constexpr qint64 kMaxBytesPerPixel = 8;

const QRect kConvertedArea(0, 0, kPictureSize, kPictureSize);

int allocation_limit_mb(qint64 max_pixels) {
    const qint64 megabytes = (max_pixels * kMaxBytesPerPixel + (1 << 20) - 1) >> 20;
    return static_cast<int>(std::clamp<qint64>(megabytes, 1, 1 << 20));
}

}  // namespace

DecodedPicture decode_picture(QIODevice& device, QRect keep, qint64 max_pixels) {
    QImageReader reader(&device);
    reader.setAllocationLimit(allocation_limit_mb(max_pixels));
    const QSize size = reader.size();
    if (size.isValid() && static_cast<qint64>(size.width()) * size.height() > max_pixels) {
        return {{},
                QStringLiteral("the picture is %1 x %2 pixels, more than can be read")
                    .arg(size.width())
                    .arg(size.height())};
    }
    if (!keep.isNull() && reader.supportsOption(QImageIOHandler::ClipRect)) {
        reader.setClipRect(size.isValid() ? keep.intersected(QRect(QPoint(), size)) : keep);
    }
    QImage image = reader.read();
    if (image.isNull()) return {{}, reader.errorString()};
    if (!keep.isNull() && image.rect() != image.rect().intersected(keep)) {
        image = image.copy(keep.intersected(image.rect()));
    }
    return {std::move(image), {}};
}

DecodedPicture decode_picture(const QByteArray& bytes, QRect keep, qint64 max_pixels) {
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return decode_picture(buffer, keep, max_pixels);
}

DecodedPicture clipboard_picture(const QMimeData* mime) {
    if (!mime) return {};
    // The encoded data first: the clipboard's own conversion to an image applies the toolkit's
    // allocation limit and gives nothing for a large picture.
    const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    QString failure;
    for (const QString& format : mime->formats()) {
        if (!readable.contains(format.toLatin1())) continue;
        const QByteArray bytes = mime->data(format);
        if (bytes.isEmpty()) continue;
        DecodedPicture picture = decode_picture(bytes, kConvertedArea);
        if (picture.ok()) return picture;
        if (failure.isEmpty()) failure = picture.error;
    }
    if (mime->hasImage()) {
        const QImage image = qvariant_cast<QImage>(mime->imageData());
        if (!image.isNull()) return {image.copy(kConvertedArea.intersected(image.rect())), {}};
    }
    if (!failure.isEmpty()) return {{}, failure};
    return {};
}

QImage compose_picture(const QImage& picture, QPoint origin) {
    QImage image(kPictureSize, kPictureSize, QImage::Format_RGB32);
    const Rgb background = rgb_of(kBackgroundColour);
    image.fill(QColor(background.red, background.green, background.blue));
    if (!picture.isNull()) {
        QImage source = picture;
        source.setDevicePixelRatio(1.0);
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(-origin, source);
    }
    return image;
}

PicturePixels picture_pixels(const QImage& image) {
    PicturePixels pixels;
    for (int y = 0; y < kPictureSize; ++y) {
        for (int x = 0; x < kPictureSize; ++x) {
            const QRgb pixel = image.pixel(x, y);
            pixels.set(x, y, colour_value(qRed(pixel), qGreen(pixel), qBlue(pixel)));
        }
    }
    return pixels;
}

}  // namespace pixdeck
