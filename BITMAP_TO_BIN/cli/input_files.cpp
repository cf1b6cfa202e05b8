#include "input_files.h"

#include <QFile>
#include <QImageReader>

#include "common/files/file_name.h"
#include "common/files/regular_file.h"

namespace pixdeck {

namespace {

QString cannot_read(const QString& what, const QString& path, const QString& cause) {
    return QStringLiteral("Cannot read the %1 \"%2\": %3.")
        .arg(what, common::shown_path(path), cause);
}

// What the message says for a file that could not be read: a folder, a FIFO or a device is
// refused unopened, since opening a FIFO would wait for a writer.
QString read_cause(common::ReadFault fault, const QString& cause) {
    if (fault == common::ReadFault::NotRegular) return QStringLiteral("it is not a regular file");
    return cause;
}

}  // namespace

DecodedPicture read_picture_file(const QString& path, QRect keep) {
    const QString picture = QStringLiteral("picture");
    common::RegularFile opened(path);
    if (!opened.ok()) {
        return {{}, cannot_read(picture, path, read_cause(opened.fault(), opened.cause()))};
    }
    QFile file;
    if (!file.open(opened.release(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        return {{}, cannot_read(picture, path, file.errorString())};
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
    common::FileRead file = common::read_regular_file(path, kMaxTextFileBytes);
    if (file.fault == common::ReadFault::TooLarge) {
        file.cause =
            QStringLiteral("it is larger than %1 MB").arg(kMaxTextFileBytes / (1024 * 1024));
    }
    if (!file.ok()) {
        return {{}, cannot_read(QStringLiteral("file"), path, read_cause(file.fault, file.cause))};
    }
    return {std::move(file.bytes), {}};
}

}  // namespace pixdeck
