/*
 * Looks for the output among the inputs by the identity stat() gives, so no file has to be opened.
 */
#include "common/files/output_check.h"

#include <sys/stat.h>

#include "common/files/file_name.h"
#include "common/files/safe_save.h"

namespace common {

QString output_refusal(const QString& output, const QStringList& inputs) {
    if (is_standard_output(output)) return {};
    struct stat written {};
    // An output that stat() cannot find, such as a new file, has no identity to compare and
    // passes.
    if (::stat(path_bytes(output).constData(), &written) != 0) return {};
    for (const QString& input : inputs) {
        struct stat read {};
        if (is_standard_output(input) || ::stat(path_bytes(input).constData(), &read) != 0) {
            continue;
        }
        // Inode 12 may exist on two devices, so the number alone could refuse an unrelated file.
        if (read.st_dev == written.st_dev && read.st_ino == written.st_ino) {
            return file_message(
                u"write", output,
                QStringLiteral("it is the input \"%1\" of the command; nothing was written")
                    .arg(shown_path(input)));
        }
    }
    return {};
}

}  // namespace common
