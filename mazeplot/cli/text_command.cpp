/*
 * Prints levels as text, one file at a time: each file's levels are gathered into one string and
 * written together, so the output of earlier files stands when a later one fails.
 */
#include "text_command.h"

#include "cell_text.h"
#include "cli_levels.h"
#include "cli_output.h"

namespace mazeplot {

QString level_text_header(const Level& level, const QString& path, bool with_file) {
    const QString place = with_file ? QStringLiteral("%1:%2").arg(path).arg(level.lines.first)
                                    : QStringLiteral("line %1").arg(level.lines.first);
    return level.label.isEmpty() ? QStringLiteral("(%1)").arg(place)
                                 : QStringLiteral("%1 (%2)").arg(level.label, place);
}

int print_level_text(const QStringList& files, bool with_file) {
    int status = common::kExitDone;
    for (const QString& path : files) {
        const OpenedFile file = read_levels(path, Warnings::Skipped, Paste::Refused);
        // An unreadable file only sets the exit code and the next is tried, while a failed write
        // below ends the run.
        if (!file.ok()) {
            status = common::kExitInputFault;
            continue;
        }
        QString out;
        for (const Level& level : file.levels) {
            out += level_text_header(level, path, with_file);
            out += u'\n';
            out += QString::fromStdString(field_text(level.grid.cells()));
            out += u'\n';
        }
        if (const QString fault = common::write_standard_output(out); !fault.isEmpty()) {
            common::print_message(fault);
            return common::kExitInputFault;
        }
    }
    return status;
}

}  // namespace mazeplot
