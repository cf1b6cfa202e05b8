/*
 * Words the causes that file faults carry, from an errno value or a file mode.
 */
#include "common/files/system_cause.h"

#include <sys/stat.h>

#include <cstring>

namespace common {

QString os_cause(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString not_a_file_cause(mode_t mode) {
    // Stays when no test below matches; a mode holds one file type, so their order is free.
    QString kind = QStringLiteral("no regular file");
    if (S_ISDIR(mode)) kind = QStringLiteral("a directory");
    if (S_ISFIFO(mode)) kind = QStringLiteral("a FIFO");
    if (S_ISSOCK(mode)) kind = QStringLiteral("a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode)) kind = QStringLiteral("a device");
    return QStringLiteral("it is %1, not a file").arg(kind);
}

}  // namespace common
