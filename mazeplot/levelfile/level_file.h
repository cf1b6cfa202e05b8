// Level files on disk: read into the loader's text, written atomically.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <string_view>

#include "common/files/file_stamp.h"

namespace mazeplot {

// Qt Core only: the windows and the command line read and save level files through these.

// The largest level file that is read: 16 MB.
constexpr qint64 kLevelFileLimit = qint64{16} * 1024 * 1024;

// What reading a level file gives: its text, or a message naming the file and the fault.
struct LevelFileText {
    QByteArray bytes;         // the file's bytes as read
    common::FileStamp stamp;  // what the file was when read, to tell a later change by another
    QString error;

    bool ok() const { return error.isEmpty(); }
    // The bytes decoded as UTF-8, made only when asked for: a document reads the bytes alone,
    // and decoding a large source would cost as much as reading it.
    QString text() const { return QString::fromUtf8(bytes); }
};

// Reads the regular file at `path` (at most kLevelFileLimit bytes, taken as UTF-8) into the
// text that the loader reads, line ends as they stand. Anything else is refused with a message.
LevelFileText read_level_file(const QString& path);

// Why a level file of `size` bytes must not be written, or empty when it may: what is saved
// must open again, and a level file is read up to kLevelFileLimit.
QString level_file_size_fault(qint64 size);

// Writes `bytes` to `path` through a temporary file beside it that is renamed over it only when
// every byte reached the disk. Returns an empty text, or a message naming the file and the
// cause; on failure the file at `path` is as it was. A device, a FIFO or a folder is refused, and
// so is a file that no longer is as `expected` describes when the new text is ready.
QString write_level_file(const QString& path, std::string_view bytes,
                         const common::FileStamp* expected = nullptr);

}  // namespace mazeplot
