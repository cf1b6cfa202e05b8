/*
 * Hands bytes to the shared file saver and turns a failed save into its message, with an empty
 * text standing for success.
 */
#include "cli_output.h"

#include "common/files/safe_save.h"

namespace mazeplot {

QString write_output(const QString& path, std::string_view bytes, QStringView what) {
    const common::FileSave saved =
        common::save_file(path, bytes, common::SpecialOutput::WriteInPlace);
    if (saved.ok()) {
        return {};
    }
    return common::save_message(saved, path, what);
}

QString write_level_output(const QString& path, std::string_view bytes) {
    return write_output(path, bytes, u"the level file");
}

}  // namespace mazeplot
