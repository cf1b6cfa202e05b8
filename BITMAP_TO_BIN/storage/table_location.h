// Where the converter keeps its table file: in the user's data folder for a program installed
// where it was built to be installed, seeded once from the program's folder; beside a program
// that runs from a folder of its own (a build folder, a copied folder) when that folder is
// writable, as stored tables expect, else in the user's data folder too.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace pixdeck {

// The name the table file has unless the user types another.
inline const QString kDefaultTableFileName = QStringLiteral("color_codes.txt");

// What decides where the table lives.
struct TablePlace {
    // The folder the program was started from.
    QString program_folder;
    // Where the table goes for an installed program, or when the program's folder is not
    // writable; empty: the user's data folder of the application
    // (QStandardPaths::AppDataLocation).
    QString user_folder = {};
    // Whether the program's folder is writable; unset: ask the system.
    std::optional<bool> program_folder_writable = {};
    // A table file named by the user (pixdeck --table FILE): the window works on it, in its own
    // folder, wherever the table would live otherwise.
    QString table_file = {};
    // Whether the program runs from the folder it was installed into; unset: whether
    // program_folder is one of install_folders().
    std::optional<bool> installed = {};
};

// The folders an installed pixdeck runs from, as this build knows them: the bin folder of the
// install prefix it was configured with (CMAKE_INSTALL_PREFIX) and that of its Debian package.
QStringList install_folders();

// Whether folder is one of folders, compared as the same folder on disk (through links).
bool is_install_folder(const QString& folder, const QStringList& folders = install_folders());

// The folder the table file lives in, or the message why it cannot be made ready.
struct TableFolder {
    QString path;
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// Chooses the table's folder for place. In the user's folder, a table file called file_name that
// is missing there but stands in the program's folder is read and saved there first (unless
// file_name is a whole path, which names its own file); nothing in the program's folder is ever
// written or deleted.
TableFolder settle_table_folder(const TablePlace& place,
                                const QString& file_name = kDefaultTableFileName);

// Whether a table file name is a whole path ("/..." or "~/..."), which names that file wherever
// the table's folder is, rather than a name in that folder.
bool names_a_whole_path(const QString& file_name);

// The file that a table file name names: a whole path as it stands ("~" the user's home), any
// other name (a bare name, or one with folders in it) in folder.
QString table_file_at(const QString& folder, const QString& file_name);

// Whether this process may create and replace files in folder.
bool folder_is_writable(const QString& folder);

}  // namespace pixdeck
