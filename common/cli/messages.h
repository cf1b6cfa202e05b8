// What a command line says: data to standard output, messages to standard error, never mixed,
// and the exit code that goes with them.
#pragma once

#include <QString>
#include <QStringView>

namespace common {

// The exit codes of both command lines.
inline constexpr int kExitDone = 0;
inline constexpr int kExitInputFault = 1;
inline constexpr int kExitUsage = 2;

// How --help explains them.
inline constexpr char kExitStatusLine[] =
    "Exit status: 0 done, 1 a fault in an input or an output, 2 wrong usage.\n";

// `text` with every control character (C0, DEL, C1) written as "\xHH", so that text taken from a
// file cannot steer the terminal it is shown on; every other character as it stands.
QString escaped_controls(QStringView text);

// Writes `text` and a line break to standard error, file names in it byte for byte and every
// control character but the line breaks that part its lines escaped.
void print_message(const QString& text);

// Writes `text` to standard output, file names in it byte for byte; the message when it could
// not all be written.
QString write_standard_output(const QString& text);

// Prints `message` when there is one; the exit code it stands for.
int report(const QString& message);

}  // namespace common
