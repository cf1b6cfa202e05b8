#include "cli_output.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "level_file.h"

namespace mazeplot {

namespace {

QByteArray picture_format(const QString& path) {
    if (is_standard_output(path)) {
        return QByteArrayLiteral("png");
    }
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    return QImageWriter::supportedImageFormats().contains(suffix) ? suffix : QByteArray();
}

}  // namespace

bool is_standard_output(const QString& path) { return path == QStringLiteral("-"); }

QString write_standard_output(std::string_view bytes) {
    const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    if (written == bytes.size() && std::fflush(stdout) == 0) {
        return {};
    }
    return QStringLiteral("Cannot write to the standard output: %1.")
        .arg(QString::fromLocal8Bit(std::strerror(errno)));
}

QString write_standard_output(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return write_standard_output(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QString write_level_output(const QString& path, std::string_view bytes) {
    return is_standard_output(path) ? write_standard_output(bytes)
                                    : write_level_file(path, bytes, SpecialFile::WriteInPlace);
}

bool can_write_picture(const QString& path) { return !picture_format(path).isEmpty(); }

QString write_picture_output(const QString& path, const QImage& picture) {
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, picture_format(path));
    if (!writer.write(picture)) {
        return QStringLiteral("Cannot make the picture \"%1\": %2.")
            .arg(shown_level_path(path), writer.errorString());
    }
    const QByteArray& bytes = encoded.data();
    if (is_standard_output(path)) {
        return write_standard_output(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    // A device or a FIFO gets the bytes in place; a file renamed over it would break it.
    const bool in_place = is_special_file(path);
    QFile direct(path);
    QSaveFile atomic(path);
    QFileDevice& file = in_place ? static_cast<QFileDevice&>(direct) : atomic;
    // Unbuffered, and written until the system refuses, so that its cause is the one shown.
    bool saved = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    errno = 0;
    for (qint64 written = 0; saved && written < bytes.size();) {
        const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
        saved = step > 0;
        written += saved ? step : 0;
    }
    const int error = errno;
    saved = saved && file.flush() && (in_place || atomic.commit());
    if (saved) {
        return {};
    }
    return QStringLiteral("Cannot save the picture \"%1\": %2.")
        .arg(shown_level_path(path),
             error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : file.errorString());
}

void print_message(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

}  // namespace mazeplot
