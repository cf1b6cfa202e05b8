#include "cli_output.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "table_storage.h"

namespace pixdeck {

namespace {

QByteArray picture_format(const QString& path) {
    if (is_standard_output(path)) return QByteArrayLiteral("png");
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    return QImageWriter::supportedImageFormats().contains(suffix) ? suffix : QByteArray();
}

QString os_cause(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Whether path names something that is there but is no file and no folder: a device, a FIFO or
// a socket, such as /dev/null or a pipe of a script. Such a thing cannot be replaced by a new
// file without breaking it, so it is written in place.
bool is_special_file(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isFile() && !info.isDir();
}

// Writes every byte, unbuffered, until done or the system refuses; `error` is then its cause.
bool write_all(QFileDevice& file, const QByteArray& bytes, int& error) {
    errno = 0;
    bool written_all = true;
    for (qint64 written = 0; written_all && written < bytes.size();) {
        const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
        written_all = step > 0;
        written += written_all ? step : 0;
    }
    error = errno;
    return written_all;
}

}  // namespace

bool is_standard_output(const QString& path) { return path == QStringLiteral("-"); }

QString write_output(const QString& path, const QByteArray& bytes) {
    if (is_standard_output(path)) {
        errno = 0;
        const auto size = static_cast<std::size_t>(bytes.size());
        if (std::fwrite(bytes.constData(), 1, size, stdout) == size && std::fflush(stdout) == 0) {
            return {};
        }
        return QStringLiteral("Cannot write to the standard output: %1.").arg(os_cause(errno));
    }
    const QString shown = shown_path(QFileInfo(path).absoluteFilePath());
    int error = 0;
    if (is_special_file(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
            write_all(file, bytes, error)) {
            return {};
        }
        return QStringLiteral("Cannot save \"%1\": %2.")
            .arg(shown, error != 0 ? os_cause(error) : file.errorString());
    }
    QSaveFile file(path);
    // Unbuffered, and written until the system refuses, so that its cause is the one shown.
    const bool saved =
        file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && write_all(file, bytes, error);
    if (saved && file.flush() && file.commit()) return {};
    return QStringLiteral("Cannot save \"%1\": %2.")
        .arg(shown, error != 0 ? os_cause(error) : file.errorString());
}

bool can_write_picture(const QString& path) { return !picture_format(path).isEmpty(); }

QByteArray encode_picture(const QString& path, const QImage& picture) {
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, picture_format(path));
    writer.write(picture);
    return encoded.data();
}

void print_message(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

}  // namespace pixdeck
