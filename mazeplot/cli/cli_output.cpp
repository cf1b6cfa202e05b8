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

// Writes every byte into the device or FIFO at `path` as it stands, since a file renamed over
// it would replace it (/dev/null, a script's pipe); `what` names it in the message.
QString write_in_place(const QString& path, std::string_view bytes, const QString& what) {
    QFile file(path);
    bool written_all = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    errno = 0;
    for (std::size_t written = 0; written_all && written < bytes.size();) {
        const qint64 step =
            file.write(bytes.data() + written, static_cast<qint64>(bytes.size() - written));
        written_all = step > 0;
        written += written_all ? static_cast<std::size_t>(step) : 0;
    }
    const int error = errno;
    if (written_all && file.flush()) {
        return {};
    }
    return QStringLiteral("Cannot save %1 \"%2\": %3.")
        .arg(what, shown_level_path(path),
             error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : file.errorString());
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
    if (is_standard_output(path)) {
        return write_standard_output(bytes);
    }
    if (is_special_file(path)) {
        return write_in_place(path, bytes, QStringLiteral("the level file"));
    }
    return write_level_file(path, bytes);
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
    if (is_special_file(path)) {
        return write_in_place(
            path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
            QStringLiteral("the picture"));
    }
    // Unbuffered, and written until the system refuses, so that its cause is the one shown.
    QSaveFile file(path);
    bool saved = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    errno = 0;
    for (qint64 written = 0; saved && written < bytes.size();) {
        const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
        saved = step > 0;
        written += saved ? step : 0;
    }
    const int error = errno;
    saved = saved && file.flush() && file.commit();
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
