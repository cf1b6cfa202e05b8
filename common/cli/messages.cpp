/*
 * Turns text back into raw file-name bytes for the standard streams, and maps an empty message to
 * exit code 0, any other to 1.
 */
#include "common/cli/messages.h"

#include <cstdio>
#include <string_view>

#include "common/files/file_name.h"
#include "common/files/safe_save.h"

namespace common {

void print_message(const QString& text) {
    const QByteArray bytes = path_bytes(text) + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

QString write_standard_output(const QString& text) {
    const QByteArray bytes = path_bytes(text);
    const FileSave written = common::write_standard_output(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (written.ok()) return {};
    // The save is marked as standard output, so save_message() uses only its cause and ignores
    // this path and WHAT.
    return save_message(written, QStringLiteral("-"), u"");
}

int report(const QString& message) {
    if (message.isEmpty()) return kExitDone;
    print_message(message);
    return kExitInputFault;
}

}  // namespace common
