/*
 * Works out an output's image format from its path and encodes a picture in that format in memory,
 * as one step of its own. The other functions take the format from picture_format, so they agree
 * about a path.
 */
#include "picture_format.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageWriter>

#include "common/files/safe_save.h"

namespace common {

QByteArray picture_format(const QString& path) {
    if (is_standard_output(path)) return QByteArrayLiteral("png");
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    // PNG is built into Qt Gui: naming it needs no look through the image format plugins.
    if (suffix == "png") return suffix;
    // A path without a suffix, such as "plot", gives an empty suffix, which no writer lists, so
    // the result is empty.
    return QImageWriter::supportedImageFormats().contains(suffix) ? suffix : QByteArray();
}

bool can_write_picture(const QString& path) { return !picture_format(path).isEmpty(); }

EncodedPicture encode_picture(const QString& path, const QImage& picture) {
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, picture_format(path));
    EncodedPicture result;
    if (!writer.write(picture)) result.error = writer.errorString();
    // Taken even after a failed write, so look at error before using the bytes.
    result.bytes = encoded.data();
    return result;
}

void set_plugins_aside_for(const QString& path) {
    if (picture_format(path) == "png") QCoreApplication::setLibraryPaths({});
}

}  // namespace common
