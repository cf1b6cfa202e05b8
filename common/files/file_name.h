// File names as the system holds them (any bytes but '/' and NUL) and as messages show them.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <string_view>

namespace common {

// The file name that the bytes `raw` give, such as a command-line argument. Bytes that are no
// UTF-8 are kept, each as a character of its own, so that path_bytes() gives `raw` back byte for
// byte and a name the shell passes names that very file.
QString path_from_bytes(std::string_view raw);

// The command-line arguments `argv[0]` to `argv[argc - 1]`, each through path_from_bytes().
QStringList arguments_from_bytes(int argc, char* argv[]);

// The bytes of the file name `path` for the system: UTF-8, with every byte that
// path_from_bytes() kept put back as it was. Messages that quote file names are written to a
// terminal the same way, so that a name shows as the shell shows it.
QByteArray path_bytes(const QString& path);

// The file's whole path as a message shows it: absolute, with no "." step and no doubled "/" (a
// data folder under an unset HOME starts with "//").
QString shown_path(const QString& path);

// The one form of a message about a file: "Cannot DOING "PATH": CAUSE.", such as "Cannot read
// the colour code table "/home/me/color_codes.txt": Permission denied.", the path shown whole;
// for "-", "Cannot DOING from standard input: CAUSE.".
QString file_message(QStringView doing, const QString& path, const QString& cause);

// Makes a new empty file in `folder` named `stem` + `suffix`, or `stem`-N + `suffix` with the
// first N from 2 that no file has, and gives its path: never a file that was there, and never
// through a link. When the folder takes no new file, the name it refused, so that writing it
// names the cause; empty when every name is taken.
QString reserve_new_file(const QString& folder, const QString& stem, const QString& suffix);

}  // namespace common
