#include "input_files.h"

#include "common/files/file_name.h"
#include "common/files/regular_file.h"

namespace pixdeck {

TextFile read_text_file(const QString& path) {
    common::FileRead file = common::read_regular_file(path, kMaxTextFileBytes);
    if (file.ok()) return {std::move(file.bytes), {}};
    // A folder, a FIFO or a device is refused unopened, since opening a FIFO would wait for a
    // writer.
    QString cause = file.cause;
    if (file.fault == common::ReadFault::NotRegular)
        cause = QStringLiteral("it is not a regular file");
    if (file.fault == common::ReadFault::TooLarge) {
        cause = QStringLiteral("it is larger than %1 MB").arg(kMaxTextFileBytes / (1024 * 1024));
    }
    return {
        {},
        QStringLiteral("Cannot read the file \"%1\": %2.").arg(common::shown_path(path), cause)};
}

}  // namespace pixdeck
