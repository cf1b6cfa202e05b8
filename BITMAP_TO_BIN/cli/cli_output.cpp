/*
 * Passes the bytes to the shared save routine, which may write special outputs in place, and turns
 * a failed save into its message.
 */
#include "cli_output.h"

#include <string_view>

#include "common/files/safe_save.h"

namespace pixdeck {

QString write_output(const QString& path, const QByteArray& bytes) {
    const common::FileSave saved = common::save_file(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
        common::SpecialOutput::WriteInPlace);
    if (saved.ok()) return {};
    return common::save_message(saved, path, u"");
}

}  // namespace pixdeck
