// The table file on disk: reading it at a path with every check a hostile path needs, writing it
// atomically, and what it was when last read or written, so that a change by another program shows.
#pragma once

#include <QString>
#include <vector>

#include "colour_table.h"
#include "common/files/file_stamp.h"

namespace pixdeck {

// A table file of 32,767 rows needs far less; anything larger is refused before it is read.
inline constexpr qint64 kMaxTableFileBytes = 64LL * 1024 * 1024;

// The rows of a table file, or the message that says which file could not be read and why.
struct TableFileRead {
    std::vector<TableRow> rows;
    // "Cannot read the colour code table "PATH": CAUSE." or empty.
    QString error;
    // The file is not there at all (then error is set too).
    bool missing = false;
    // The file as it was read.
    common::FileStamp stamp;

    bool ok() const { return error.isEmpty(); }
};

// The outcome of writing a table file.
struct TableFileWrite {
    // "Cannot save the colour code table "PATH": CAUSE." or empty.
    QString error;
    // The file as it was written.
    common::FileStamp stamp;

    bool ok() const { return error.isEmpty(); }
};

// Reads the table file at path. Refuses, without blocking or reading, anything that is not a
// regular file (a folder, a FIFO, a device) and any file over kMaxTableFileBytes.
TableFileRead read_table_at(const QString& path);

// Writes rows to path in the table file format through a temporary file that replaces the old
// one only once every byte reached the disk; a failure names the cause the system gave. Anything
// there that is not a regular file (a folder, a FIFO, a device) is refused and left as it is.
TableFileWrite write_table_at(const QString& path, const std::vector<TableRow>& rows);

}  // namespace pixdeck
