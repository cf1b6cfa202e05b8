#include "level_file.h"

#include "common/files/file_name.h"
#include "common/files/regular_file.h"
#include "common/files/safe_save.h"

namespace mazeplot {

LevelFileText read_level_file(const QString& path) {
    LevelFileText result;
    // "-" reaches here only from the command line: the windows open files by their whole path.
    const common::FileRead file = common::read_input(path, kLevelFileLimit);
    switch (file.fault) {
        case common::ReadFault::None:
            result.bytes = file.bytes;
            result.stamp = file.stamp;
            break;
        case common::ReadFault::CannotOpen:
            result.error = common::file_message(u"open the level file", path, file.cause);
            break;
        // A folder, a device or a pipe is no level file, and opening a pipe would wait for a
        // writer.
        case common::ReadFault::NotRegular:
            result.error = common::file_message(u"open the level file", path,
                                                QStringLiteral("it is not a regular file"));
            break;
        case common::ReadFault::TooLarge:
            // A pipe is read only one byte past the bound: its size is unknown.
            if (common::is_standard_input(path)) {
                result.error = common::file_message(
                    u"open the level file", path,
                    QStringLiteral("it holds more than the 16 MB a level file may hold"));
                break;
            }
            result.error = common::file_message(
                u"open the level file", path,
                QStringLiteral("it holds %1 bytes, more than the 16 MB a level file may hold")
                    .arg(file.size));
            break;
        case common::ReadFault::CannotRead:
            result.error = common::file_message(u"read the level file", path, file.cause);
            break;
    }
    return result;
}

QString level_file_size_fault(qint64 size) {
    if (size <= kLevelFileLimit) return {};
    return QStringLiteral(
               "it would hold %1 bytes, more than the 16 MB a level file may hold, and "
               "could not be opened again; the file is as it was")
        .arg(size);
}

QString write_level_file(const QString& path, std::string_view bytes,
                         const common::FileStamp* expected) {
    // A level file is a file: a FIFO or a device in its place is refused, not replaced.
    common::FileSave saved =
        common::save_file(path, bytes, common::SpecialOutput::Refuse, expected);
    if (saved.ok()) return {};
    if (saved.fault == common::SaveFault::NotRegular) {
        saved.cause = QStringLiteral("it is not a regular file");
    }
    return common::save_message(saved, path, u"the level file");
}

}  // namespace mazeplot
