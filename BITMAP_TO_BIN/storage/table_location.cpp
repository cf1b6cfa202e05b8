#include "table_location.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "common/files/file_name.h"
#include "table_storage.h"

namespace pixdeck {

bool folder_is_writable(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder);
    return ::access(name.constData(), W_OK | X_OK) == 0;
}

TableFolder settle_table_folder(const TablePlace& place, const QString& file_name) {
    const bool writable =
        place.program_folder_writable.value_or(folder_is_writable(place.program_folder));
    if (writable) return {place.program_folder, {}};

    const QString user_folder =
        place.user_folder.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
            : place.user_folder;
    if (user_folder.isEmpty()) {
        return {{},
                QStringLiteral("The folder \"%1\" is not writable and there is no user data "
                               "folder to keep the colour code table in.")
                    .arg(common::shown_path(place.program_folder))};
    }
    if (!QDir().mkpath(user_folder)) {
        return {{},
                QStringLiteral("Cannot make the folder \"%1\" for the colour code table.")
                    .arg(common::shown_path(user_folder))};
    }
    const QString user_table = QDir(user_folder).filePath(file_name);
    const QString packaged_table = QDir(place.program_folder).filePath(file_name);
    if (QFileInfo::exists(user_table) || !QFileInfo::exists(packaged_table)) {
        return {user_folder, {}};
    }
    const TableFileRead packaged = read_table_at(packaged_table);
    if (!packaged.ok()) return {{}, packaged.error};
    const TableFileWrite copied = write_table_at(user_table, packaged.rows);
    if (!copied.ok()) return {{}, copied.error};
    return {user_folder, {}};
}

}  // namespace pixdeck
