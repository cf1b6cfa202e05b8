// Where the converter keeps its table file: beside the program when that folder is writable, as
// stored tables expect, else in the user's data folder, seeded once from the program's folder.
#pragma once

#include <QString>
#include <optional>

namespace pixdeck {

// The name the table file has unless the user types another.
inline const QString kDefaultTableFileName = QStringLiteral("color_codes.txt");

// What decides where the table lives.
struct TablePlace {
    // The folder the program was started from.
    QString program_folder;
    // Where the table goes when the program's folder is not writable; empty: the user's data
    // folder of the application (QStandardPaths::AppDataLocation).
    QString user_folder = {};
    // Whether the program's folder is writable; unset: ask the system.
    std::optional<bool> program_folder_writable = {};
    // A table file named by the user (pixdeck --table FILE): the window works on it, in its own
    // folder, wherever the table would live otherwise.
    QString table_file = {};
};

// The folder the table file lives in, or the message why it cannot be made ready.
struct TableFolder {
    QString path;
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// Chooses the table's folder for place. In the user's folder, a table file called file_name that
// is missing there but stands in the program's folder is read and saved there first; nothing in
// the program's folder is ever written or deleted.
TableFolder settle_table_folder(const TablePlace& place,
                                const QString& file_name = kDefaultTableFileName);

// Whether this process may create and replace files in folder.
bool folder_is_writable(const QString& folder);

}  // namespace pixdeck
