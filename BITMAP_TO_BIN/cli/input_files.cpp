#include "input_files.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "table_storage.h"

namespace pixdeck {

namespace {

QString whole_path(const QString& path) { return shown_path(QFileInfo(path).absoluteFilePath()); }

QString cannot_read(const QString& what, const QString& path, const QString& cause) {
    return QStringLiteral("Cannot read the %1 \"%2\": %3.").arg(what, whole_path(path), cause);
}

// The file opened for reading, or why not: a folder, a FIFO or a device is refused unopened,
// since opening a FIFO would wait for a writer.
QString open_regular_file(QFile& file) {
    const QFileInfo info(file.fileName());
    if (info.exists() && !info.isFile()) return QStringLiteral("it is not a regular file");
    if (!file.open(QIODevice::ReadOnly)) return file.errorString();
    return {};
}

}  // namespace

DecodedPicture read_picture_file(const QString& path, QRect keep) {
    const QString picture = QStringLiteral("picture");
    QFile file(path);
    if (const QString cause = open_regular_file(file); !cause.isEmpty()) {
        return {{}, cannot_read(picture, path, cause)};
    }
    const auto too_large = [&](QSize size) {
        return cannot_read(picture, path,
                           QStringLiteral("it is %1 x %2 pixels, larger than the %3 x %3 that "
                                          "are read")
                               .arg(size.width())
                               .arg(size.height())
                               .arg(kMaxPictureSide));
    };
    // The size from the picture's header, before a single pixel is decoded.
    const QSize size = QImageReader(&file).size();
    if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide) {
        return {{}, too_large(size)};
    }
    file.seek(0);
    DecodedPicture decoded = decode_picture(file, keep, qint64{kMaxPictureSide} * kMaxPictureSide);
    if (!decoded.ok()) return {{}, cannot_read(picture, path, decoded.error)};
    // A format whose header tells no size is bounded by the decode's pixel limit; its sides are
    // held to the same limit once decoded.
    const QSize whole = decoded.image.size();
    if (keep.isNull() && (whole.width() > kMaxPictureSide || whole.height() > kMaxPictureSide)) {
        return {{}, too_large(whole)};
    }
    return decoded;
}

TextFile read_text_file(const QString& path) {
    const QString text = QStringLiteral("file");
    QFile file(path);
    if (const QString cause = open_regular_file(file); !cause.isEmpty()) {
        return {{}, cannot_read(text, path, cause)};
    }
    // One byte past the limit tells a file that is too large without reading the rest.
    QByteArray bytes = file.read(kMaxTextFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        return {{}, cannot_read(text, path, file.errorString())};
    }
    if (bytes.size() > kMaxTextFileBytes) {
        return {
            {},
            cannot_read(
                text, path,
                QStringLiteral("it is larger than %1 MB").arg(kMaxTextFileBytes / (1024 * 1024)))};
    }
    return {std::move(bytes), {}};
}

}  // namespace pixdeck
