#include "level_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace mazeplot {

namespace {

QString cannot_open(const QString& path, const QString& cause) {
    return QStringLiteral("Cannot open the level file \"%1\": %2.")
        .arg(shown_level_path(path), cause);
}

}  // namespace

bool is_special_file(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isFile() && !info.isDir();
}

QString shown_level_path(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

LevelFileText read_level_file(const QString& path) {
    LevelFileText result;
    const QFileInfo info(path);
    // A folder, a device or a pipe is no level file, and opening a pipe would wait for a writer.
    if (info.exists() && !info.isFile()) {
        result.error = cannot_open(path, QStringLiteral("it is not a regular file"));
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = cannot_open(path, file.errorString());
        return result;
    }
    // One byte past the limit tells a file that is too large, even one that grew since it was
    // looked at, without reading the rest of it.
    const QByteArray bytes = file.read(kLevelFileLimit + 1);
    if (file.error() != QFileDevice::NoError) {
        result.error = QStringLiteral("Cannot read the level file \"%1\": %2.")
                           .arg(shown_level_path(path), file.errorString());
        return result;
    }
    if (bytes.size() > kLevelFileLimit) {
        result.error = cannot_open(
            path, QStringLiteral("it holds %1 bytes, more than the 16 MB a level file may hold")
                      .arg(file.size()));
        return result;
    }
    result.text = QString::fromUtf8(bytes);
    result.bytes = bytes;
    return result;
}

QString write_level_file(const QString& path, std::string_view bytes) {
    // The saved file is renamed over what stands at the path, which would replace a FIFO or a
    // device node (root may write in /dev) with a file; writing into one in place could wait
    // for a reader for ever. A level file is a file: anything else is refused.
    if (is_special_file(path)) {
        return QStringLiteral("Cannot save the level file \"%1\": it is not a regular file.")
            .arg(shown_level_path(path));
    }
    QSaveFile file(path);
    // Unbuffered, so that a short write (a file-size limit, a full disk) is tried again and the
    // next write brings the operating system's cause; a buffered flush loses it.
    bool saved = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (std::size_t written = 0; saved && written < bytes.size();) {
        const qint64 step =
            file.write(bytes.data() + written, static_cast<qint64>(bytes.size() - written));
        saved = step > 0;
        written += saved ? static_cast<std::size_t>(step) : 0;
    }
    // QSaveFile commits even when its bytes failed to reach the disk: flush and check first.
    saved = saved && file.flush() && file.commit();
    if (saved) {
        return {};
    }
    return QStringLiteral("Cannot save the level file \"%1\": %2.")
        .arg(shown_level_path(path), file.errorString());
}

std::u16string_view loader_text(const QString& text) {
    return {QStringView(text).utf16(), static_cast<std::size_t>(text.size())};
}

}  // namespace mazeplot
