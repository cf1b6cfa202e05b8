// Pictures the command line writes: encoded in the format the output's name asks for and
// written as every output is.
#pragma once

#include <QImage>
#include <QString>

namespace mazeplot {

// Writes `picture` as PNG to standard output for "-", else to `path` in the format its suffix
// names, through a temporary file renamed over it only once the picture was written whole (a
// device, a FIFO, or the file standard output or standard error goes to, in place).
// Returns the message naming the file and the cause, or an empty text when all was written.
QString write_picture_output(const QString& path, const QImage& picture);

}  // namespace mazeplot
