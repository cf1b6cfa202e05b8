// What a file was at one moment, so that a change by another program shows before it is lost.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace common {

// The largest file a stamp hashes; a larger one always counts as changed.
inline constexpr qint64 kStampLimit = qint64{64} * 1024 * 1024;

// Whether a file was there, its size, its modification time and a hash of its bytes.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modified_ns = 0;
    QByteArray hash;
};

// A check for a change, not a guard against forgery: the same bytes give the same hash in every
// process.
QByteArray stamp_hash(const QByteArray& bytes);

// What the file at `path` is now. Anything that is not a regular file of at most `limit` bytes
// has no hash.
FileStamp stamp_file(const QString& path, qint64 limit = kStampLimit);

// Whether the file at `path` now holds other bytes than it held when `known` was taken (a file
// that was not there and is now counts). A file that has gone since is no change: writing it
// loses nothing.
bool changed_since(const QString& path, const FileStamp& known, qint64 limit = kStampLimit);

// Whether the file that `now` describes holds other bytes than the one `known` describes, as
// changed_since() tells.
bool stamp_differs(const FileStamp& now, const FileStamp& known);

// The stamp of a file that holds `bytes`, as the file it was just written to or read from.
FileStamp stamp_of(const QByteArray& bytes);

}  // namespace common
