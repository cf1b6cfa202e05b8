// Where the command line puts what it makes: data to a file written whole or to standard
// output, messages to standard error, never mixed.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <string_view>

#include "common/cli/messages.h"

namespace mazeplot {

// Writes level code to standard output for "-", else to the level file at `path`, atomically
// (a device, a FIFO, or the file standard output or standard error goes to, in place).
// Returns the message naming the file and the cause, or an empty text when all was written.
QString write_level_output(const QString& path, std::string_view bytes);

// Writes `bytes` to standard output for "-", else to the file at `path` atomically (a device,
// a FIFO, or the file standard output or standard error goes to, in place).
// Returns the message naming `what` the file is and the cause, or an empty text when all was
// written.
QString write_output(const QString& path, std::string_view bytes, QStringView what);

}  // namespace mazeplot
