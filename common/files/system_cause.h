// The texts of the files library for what the system said: its cause, and what stands at a path
// that is no regular file.
#pragma once

#include <sys/types.h>

#include <QString>

namespace common {

// The system's text for the error number `error`, "No such file or directory".
QString os_cause(int error);

// "it is a FIFO, not a file" and the like, for the file type in `mode`.
QString not_a_file_cause(mode_t mode);

}  // namespace common
