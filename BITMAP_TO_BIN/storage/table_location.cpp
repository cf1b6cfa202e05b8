/*
 * Settles which folder holds the table file and makes that folder ready. A program that is not
 * installed keeps the table beside itself if it can write there; otherwise settle_table_folder
 * creates the user's folder and, through read_table_at and write_table_at, copies a packaged table
 * into it. The steps run in that order, and the first one that fails returns its message with an
 * empty path.
 */
#include "table_location.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "common/files/file_name.h"
#include "table_storage.h"

namespace pixdeck {

QStringList install_folders() {
    return {QStringLiteral(PIXDECK_INSTALL_BINDIR), QStringLiteral(PIXDECK_PACKAGE_BINDIR)};
}

bool is_install_folder(const QString& folder, const QStringList& folders) {
    const QString program = QFileInfo(folder).canonicalFilePath();
    // A folder that does not exist has an empty canonical path, so without this check two missing
    // folders would count as the same one.
    if (program.isEmpty()) return false;
    for (const QString& installed : folders) {
        if (QFileInfo(installed).canonicalFilePath() == program) return true;
    }
    return false;
}

bool names_a_whole_path(const QString& file_name) {
    return QDir::isAbsolutePath(file_name) || file_name == QLatin1String("~") ||
           file_name.startsWith(QLatin1String("~/"));
}

QString table_file_at(const QString& folder, const QString& file_name) {
    if (file_name == QLatin1String("~")) return QDir::homePath();
    if (file_name.startsWith(QLatin1String("~/"))) {
        return QDir(QDir::homePath()).filePath(file_name.mid(2));
    }
    // QDir::filePath returns an absolute name unchanged, so "/a/b.txt" ignores folder.
    return QDir(folder).filePath(file_name);
}

bool folder_is_writable(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder);
    // Making or renaming an entry needs search permission on the folder as well as write
    // permission.
    return ::access(name.constData(), W_OK | X_OK) == 0;
}

TableFolder settle_table_folder(const TablePlace& place, const QString& file_name) {
    // An installed program keeps the user's table out of the folder that the package manager
    // owns, even where it may write there (as root), so that removing the package leaves none.
    const bool installed = place.installed.value_or(is_install_folder(place.program_folder));
    if (!installed &&
        place.program_folder_writable.value_or(folder_is_writable(place.program_folder))) {
        return {place.program_folder, {}};
    }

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
    // QDir::filePath does not expand "~", so "~/a.txt" would be looked for below in a folder
    // called "~".
    if (names_a_whole_path(file_name)) return {user_folder, {}};
    const QString user_table = QDir(user_folder).filePath(file_name);
    const QString packaged_table = QDir(place.program_folder).filePath(file_name);
    // An existing user table is never replaced by the packaged one. When neither exists, the
    // folder is returned without a table in it.
    if (QFileInfo::exists(user_table) || !QFileInfo::exists(packaged_table)) {
        return {user_folder, {}};
    }
    // Copies rows, not bytes: a packaged table that does not parse stops here before anything is
    // written.
    const TableFileRead packaged = read_table_at(packaged_table);
    if (!packaged.ok()) return {{}, packaged.error};
    const TableFileWrite copied = write_table_at(user_table, packaged.rows);
    if (!copied.ok()) return {{}, copied.error};
    return {user_folder, {}};
}

}  // namespace pixdeck
