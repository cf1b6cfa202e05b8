/*
 * Turns a finished edit into a guarded save: the bytes read earlier become the stamp that
 * save_file() compares with the disk before it replaces the file.
 */
#include "common/files/file_update.h"

#include <QCoreApplication>

#include "common/files/byte_view.h"
#include "common/files/file_stamp.h"
#include "common/files/safe_save.h"

namespace common {

QString save_update(const QString& target, const QByteArray& old_bytes, std::string_view updated,
                    QStringView what) {
    if (view_of(old_bytes) == updated) return {};
    // Made from the bytes read earlier, not from the file as it is now, whose stamp would already
    // include another program's change and hide it.
    const FileStamp known = stamp_of(old_bytes);
    const FileSave saved = save_file(target, updated, SpecialOutput::Refuse, &known);
    if (saved.fault == SaveFault::Changed) {
        return QStringLiteral(
                   "%1: error: the file changed while %2 updated it; nothing was written, run "
                   "the update again")
            .arg(target, QCoreApplication::applicationName());
    }
    if (!saved.ok()) return save_message(saved, target, what);
    return {};
}

}  // namespace common
