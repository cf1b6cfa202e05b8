/*
 * Tells whether a file's content differs from what was known, by comparing size and hash.
 */
#include "common/files/file_stamp.h"

#include <QHashFunctions>

#include "common/files/regular_file.h"

namespace common {

QByteArray stamp_hash(const QByteArray& bytes) {
    // The fixed seed 0 makes equal bytes hash alike on every call, which the comparison needs.
    const std::size_t hash =
        qHashBits(bytes.constData(), static_cast<std::size_t>(bytes.size()), 0);
    return QByteArray(reinterpret_cast<const char*>(&hash), sizeof hash);
}

FileStamp stamp_of(const QByteArray& bytes) {
    return FileStamp{true, bytes.size(), 0, stamp_hash(bytes)};
}

FileStamp stamp_file(const QString& path, qint64 limit) {
    return read_regular_file(path, limit).stamp;
}

bool changed_since(const QString& path, const FileStamp& known, qint64 limit) {
    return stamp_differs(stamp_file(path, limit), known);
}

bool stamp_differs(const FileStamp& now, const FileStamp& known) {
    // The order matters: a file that is gone now never counts as changed, while one that has
    // appeared does.
    if (!now.exists) return false;
    if (!known.exists) return true;
    // An empty hash proves nothing about the content, so it counts as a difference even when both
    // stamps match.
    return now.size != known.size || now.hash != known.hash || now.hash.isEmpty();
}

}  // namespace common
