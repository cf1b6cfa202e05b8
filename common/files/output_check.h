// An output that would overwrite one of the command's own inputs, told before anything is read
// or written.
#pragma once

#include <QString>
#include <QStringList>

namespace common {

// The message refusing `output` when it is one of `inputs` (the same file on the same device,
// under any name: a link, a hard link, "./x"), "Cannot write "OUT": it is the input "IN" of the
// command; nothing was written."; else an empty text. "-" and names of no file are no input.
QString output_refusal(const QString& output, const QStringList& inputs);

}  // namespace common
