// Where the converter's command line puts what it makes: data to a file written whole or to
// standard output, messages to standard error, never mixed.
#pragma once

#include <QByteArray>
#include <QString>

#include "common/cli/messages.h"

namespace pixdeck {

// Writes `bytes` to standard output for "-", else to the file at `path` through a temporary file
// renamed over it only once every byte reached the disk; a device or a FIFO (/dev/null, a pipe),
// and the file that standard output or standard error goes to, is written in place. Returns the
// message naming the file and the cause the system gave, or an empty text when all was written.
QString write_output(const QString& path, const QByteArray& bytes);

}  // namespace pixdeck
