#include "picture_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <optional>

#include "common/files/file_name.h"
#include "common/files/regular_file.h"
#include "png_corner.h"
#include "table_storage.h"

namespace pixdeck {

namespace {

// While it lives, nothing that the image plugins say reaches the user: libpng writes its own
// "libpng error: Read Error" straight to the standard error before the reader gives up, and the
// plugins' warnings go through Qt's message handler. Our message names the fault instead. The
// standard error goes to /dev/null for the read, which runs on the one thread that writes there.
class QuietImageReading {
  public:
    QuietImageReading() {
        std::fflush(stderr);
        saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0 && ::dup2(null, STDERR_FILENO) < 0) {
            ::close(saved_);
            saved_ = -1;
        }
        if (null >= 0) ::close(null);
        // Inside another quiet read the handler is already ours, and stays until that one ends.
        const QtMessageHandler previous = qInstallMessageHandler(drop_image_messages);
        outermost_ = previous != drop_image_messages;
        if (outermost_) previous_ = previous;
    }
    ~QuietImageReading() {
        if (outermost_) qInstallMessageHandler(previous_);
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    QuietImageReading(const QuietImageReading&) = delete;
    QuietImageReading& operator=(const QuietImageReading&) = delete;

  private:
    static void drop_image_messages(QtMsgType type, const QMessageLogContext& context,
                                    const QString& text) {
        const bool from_images =
            context.category != nullptr && qstrncmp(context.category, "qt.gui.imageio", 14) == 0;
        if (!from_images && previous_ != nullptr) previous_(type, context, text);
    }

    static inline QtMessageHandler previous_ = nullptr;
    bool outermost_ = false;
    int saved_ = -1;
};

// Bytes per pixel of the widest format a reader may decode into (64-bit colour).
constexpr qint64 kMaxBytesPerPixel = 8;

int allocation_limit_mb(qint64 max_pixels) {
    const qint64 megabytes = (max_pixels * kMaxBytesPerPixel + (1 << 20) - 1) >> 20;
    return static_cast<int>(std::clamp<qint64>(megabytes, 1, 1 << 20));
}

// Why a picture of `size` is not read, when the most it may have on a side is `max_side`.
QString larger_than_read(QSize size, int max_side) {
    return QStringLiteral("it is %1 x %2 pixels, larger than the %3 x %3 that are read")
        .arg(size.width())
        .arg(size.height())
        .arg(max_side);
}

QString cannot_read_picture(const QString& path, const QString& cause) {
    return common::file_message(u"read the picture", path, cause);
}

// The file opened for reading, or why not: a folder, a FIFO or a device is refused unopened,
// since opening a FIFO would wait for a writer.
QString open_regular_file(const QString& path, QFile& file) {
    common::RegularFile opened(path);
    if (opened.fault() == common::ReadFault::NotRegular) {
        return QStringLiteral("it is not a regular file");
    }
    if (!opened.ok()) return opened.cause();
    if (!file.open(opened.release(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        return file.errorString();
    }
    return {};
}

// The local files whose addresses mime holds.
QStringList local_files(const QMimeData& mime) {
    QStringList files;
    if (!mime.hasUrls()) return files;
    for (const QUrl& url : mime.urls()) {
        if (url.isLocalFile()) files.append(url.toLocalFile());
    }
    return files;
}

bool has_picture_data(const QMimeData& mime) {
    const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    for (const QString& format : mime.formats()) {
        if (readable.contains(format.toLatin1())) return true;
    }
    return mime.hasImage();
}

// The format of the picture on `device` when its first bytes show one that Qt Gui reads itself,
// else empty. Named, it is read without Qt opening every image plugin to ask whether it knows
// the bytes.
QByteArray built_in_format(QIODevice& device) {
    const QByteArray start = device.peek(8);
    if (start == QByteArrayLiteral("\x89PNG\r\n\x1a\n")) return QByteArrayLiteral("png");
    if (start.startsWith("BM")) return QByteArrayLiteral("bmp");
    return {};
}

// A reader of the picture on `device`. For a format Qt Gui reads itself the reader is told not to
// look further: else it still loads every image plugin (gif, ico, jpeg and libjpeg with it) to
// ask whether one of them claims the named format.
void prepare_reader(QImageReader& reader, QIODevice& device) {
    const QByteArray format = built_in_format(device);
    if (format.isEmpty()) return;
    reader.setFormat(format);
    reader.setAutoDetectImageFormat(false);
}

// The part `keep` of the PNG on `device` when it is the picture's top-left corner, decoded from
// the corner's rows alone; nothing for another picture or part, or when the corner cannot be
// read so (the whole picture is then decoded, and says what is wrong with it).
std::optional<QImage> png_corner_image(QIODevice& device, QRect keep) {
    if (keep.isEmpty() || keep.topLeft() != QPoint() || built_in_format(device) != "png") {
        return std::nullopt;
    }
    const std::optional<PngCorner> corner = read_png_corner(device, keep.size());
    if (!corner) return std::nullopt;
    QByteArray bytes = corner->png;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    prepare_reader(reader, buffer);
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    return image;
}

bool fits_a_sheet(QSize size) {
    return size.isValid() && size.width() <= kMaxPictureSide && size.height() <= kMaxPictureSide;
}

}  // namespace

DecodedPicture decode_picture(QIODevice& device, QRect keep, qint64 max_pixels) {
    const QuietImageReading quiet;
    const qint64 start = device.pos();
    const QSize size = [&] {
        QImageReader reader(&device);
        prepare_reader(reader, device);
        return reader.size();
    }();
    if (size.isValid() && static_cast<qint64>(size.width()) * size.height() > max_pixels) {
        return {{},
                QStringLiteral("the picture is %1 x %2 pixels, more than can be read")
                    .arg(size.width())
                    .arg(size.height())};
    }
    device.seek(start);
    if (std::optional<QImage> corner = png_corner_image(device, keep)) {
        return {std::move(*corner), {}, {}, size};
    }
    device.seek(start);
    QImageReader reader(&device);
    prepare_reader(reader, device);
    reader.setAllocationLimit(allocation_limit_mb(max_pixels));
    if (!keep.isNull() && reader.supportsOption(QImageIOHandler::ClipRect)) {
        reader.setClipRect(size.isValid() ? keep.intersected(QRect(QPoint(), size)) : keep);
    } else if (!keep.isNull() && size.isValid() &&
               (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)) {
        // Decoded whole, such a picture would take far more memory than its part needs.
        return {{}, larger_than_read(size, kMaxPictureSide)};
    }
    QImage image = reader.read();
    if (image.isNull()) return {{}, reader.errorString()};
    const QSize whole = size.isValid() ? size : image.size();
    if (!keep.isNull() && image.rect() != image.rect().intersected(keep)) {
        image = image.copy(keep.intersected(image.rect()));
    }
    return {std::move(image), {}, {}, whole};
}

DecodedPicture decode_picture(const QByteArray& bytes, QRect keep, qint64 max_pixels) {
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return decode_picture(buffer, keep, max_pixels);
}

DecodedPicture decode_sheet(QIODevice& device) {
    const qint64 start = device.pos();
    const QSize size = [&] {
        const QuietImageReading quiet;
        QImageReader reader(&device);
        prepare_reader(reader, device);
        return reader.size();
    }();
    device.seek(start);
    if (!fits_a_sheet(size)) return decode_picture(device, kConvertedArea);
    return decode_picture(device, {}, qint64{kMaxPictureSide} * kMaxPictureSide);
}

DecodedPicture read_sheet_file(const QString& path) {
    QFile file;
    if (const QString cause = open_regular_file(path, file); !cause.isEmpty()) {
        return {{}, cannot_read_picture(path, cause), path};
    }
    DecodedPicture decoded = decode_sheet(file);
    if (!decoded.ok()) return {{}, cannot_read_picture(path, decoded.error), path};
    decoded.file = path;
    return decoded;
}

namespace {

// The most a picture piped in may hold: the largest side squared in the widest pixels, and a
// megabyte for its header.
constexpr qint64 kMaxPipedPictureBytes =
    qint64{kMaxPictureSide} * kMaxPictureSide * kMaxBytesPerPixel + (1 << 20);

// Standard input read whole into `piped`, or why not.
QString read_piped_picture(QBuffer& piped) {
    const common::FileRead read = common::read_standard_input(kMaxPipedPictureBytes);
    if (read.fault == common::ReadFault::TooLarge) {
        return QStringLiteral("it holds more than the %1 MB a picture that is read may hold")
            .arg(kMaxPipedPictureBytes >> 20);
    }
    if (!read.ok()) return read.cause;
    piped.setData(read.bytes);
    piped.open(QIODevice::ReadOnly);
    return {};
}

// The picture at `path`, or on standard input when `from_input`, as read_picture_file() reads it.
DecodedPicture read_picture(const QString& path, QRect keep, int max_side, bool from_input) {
    QFile opened;
    QBuffer piped;
    if (const QString cause =
            from_input ? read_piped_picture(piped) : open_regular_file(path, opened);
        !cause.isEmpty()) {
        return {{}, cannot_read_picture(path, cause), path};
    }
    QIODevice& file = from_input ? static_cast<QIODevice&>(piped) : opened;
    const auto too_large = [&](QSize size) {
        return cannot_read_picture(path, larger_than_read(size, max_side));
    };
    // The size from the picture's header, before a single pixel is decoded.
    const QSize size = [&] {
        const QuietImageReading quiet;
        QImageReader reader(&file);
        prepare_reader(reader, file);
        return reader.size();
    }();
    if (max_side > 0 && (size.width() > max_side || size.height() > max_side)) {
        return {{}, too_large(size), path};
    }
    file.seek(0);
    const qint64 max_pixels = max_side > 0 ? qint64{max_side} * max_side : kMaxPicturePixels;
    DecodedPicture decoded = decode_picture(file, keep, max_pixels);
    if (!decoded.ok()) return {{}, cannot_read_picture(path, decoded.error), path};
    // A format whose header tells no size is bounded by the decode's pixel limit; its sides are
    // held to the same limit once decoded.
    const QSize whole = decoded.image.size();
    if (max_side > 0 && keep.isNull() && (whole.width() > max_side || whole.height() > max_side)) {
        return {{}, too_large(whole), path};
    }
    decoded.file = path;
    return decoded;
}

}  // namespace

DecodedPicture read_picture_file(const QString& path, QRect keep, int max_side) {
    return read_picture(path, keep, max_side, false);
}

DecodedPicture read_picture_input(const QString& path, QRect keep, int max_side) {
    return read_picture(path, keep, max_side, common::is_standard_input(path));
}

bool offers_picture(const QMimeData* mime) {
    return mime && (has_picture_data(*mime) || local_files(*mime).size() == 1);
}

DecodedPicture clipboard_picture(const QMimeData* mime, PicturePart part) {
    if (!mime) return {};
    // The encoded data first: the clipboard's own conversion to an image applies the toolkit's
    // allocation limit and gives nothing for a large picture.
    const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    QString failure;
    for (const QString& format : mime->formats()) {
        if (!readable.contains(format.toLatin1())) continue;
        const QByteArray bytes = mime->data(format);
        if (bytes.isEmpty()) continue;
        QByteArray data = bytes;
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        DecodedPicture picture = part == PicturePart::Sheet
                                     ? decode_sheet(buffer)
                                     : decode_picture(buffer, kConvertedArea);
        if (picture.ok()) return picture;
        if (failure.isEmpty()) failure = picture.error;
    }
    if (mime->hasImage()) {
        const QImage image = [&] {
            // The clipboard decodes its encoded picture here.
            const QuietImageReading quiet;
            return qvariant_cast<QImage>(mime->imageData());
        }();
        if (!image.isNull() && part == PicturePart::Sheet && fits_a_sheet(image.size())) {
            return {image, {}, {}, image.size()};
        }
        if (!image.isNull()) {
            return {image.copy(kConvertedArea.intersected(image.rect())), {}, {}, image.size()};
        }
    }
    if (!failure.isEmpty()) return {{}, failure};
    const QStringList files = local_files(*mime);
    if (files.size() == 1) {
        return part == PicturePart::Sheet ? read_sheet_file(files.first())
                                          : read_picture_file(files.first(), kConvertedArea);
    }
    if (files.size() > 1) {
        return {{},
                QStringLiteral("it holds %1 files instead of one picture file").arg(files.size())};
    }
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

namespace pixdeck {

PicturePixels converted_pixels(const QImage& picture, QPoint origin) {
    PicturePixels pixels = picture_pixels(compose_picture(picture, origin));
    if (picture.isNull() || !picture.hasAlphaChannel()) return pixels;
    for (int y = 0; y < kPictureSize; ++y) {
        for (int x = 0; x < kPictureSize; ++x) {
            const QPoint at = origin + QPoint(x, y);
            if (picture.rect().contains(at) && qAlpha(picture.pixel(at)) < 128) {
                pixels.set_transparent(x, y);
            }
        }
    }
    return pixels;
}

}  // namespace pixdeck
