#include "input_files.h"

#include <QFile>
#include <QFileInfo>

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
