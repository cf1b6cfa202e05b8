#include "update_command.h"

#include <QStringList>

#include "cli_levels.h"
#include "cli_output.h"
#include "common/files/byte_view.h"
#include "common/files/file_update.h"
#include "level_file.h"

namespace mazeplot {

int update_level(const QString& target, const QString& from, const std::optional<QString>& label) {
    const OpenedFile source = read_levels(from, Warnings::Skipped, Paste::Read);
    if (!source.ok()) {
        return common::kExitInputFault;
    }
    const std::optional<std::size_t> chosen = pick_level(from, source, label);
    if (!chosen) {
        return common::kExitInputFault;
    }
    const Level& level = source.levels[*chosen];
    const QString shown_label = common::escaped_controls(level.label);
    if (level.has_errors()) {
        print_file_error(from, QStringLiteral("the level \"%1\" at line %2 has errors; "
                                              "--check shows them")
                                   .arg(shown_label)
                                   .arg(level.lines.first));
        return common::kExitInputFault;
    }
    OpenedFile game = read_levels(target, Warnings::Skipped, Paste::Read);
    if (!game.ok()) {
        return common::kExitInputFault;
    }
    Level* replaced = nullptr;
    QStringList lines_of_label;
    for (Level& old_level : game.levels) {
        if (!read_as_paste(game) && old_level.label == level.label) {
            if (replaced == nullptr) replaced = &old_level;
            lines_of_label.append(QString::number(old_level.lines.first));
        }
    }
    // Two blocks of one label are a fault of the file (--check says so): replacing either one
    // could write the level over the wrong block.
    if (lines_of_label.size() > 1) {
        print_file_error(target, QStringLiteral("%1 level blocks are labelled \"%2\", at lines %3; "
                                                "which one to replace is not clear")
                                     .arg(lines_of_label.size())
                                     .arg(shown_label, lines_of_label.join(QStringLiteral(", "))));
        return common::kExitInputFault;
    }
    if (replaced == nullptr) {
        print_file_error(target, QStringLiteral("no level block labelled \"%1\" to replace; %2")
                                     .arg(shown_label, held_labels(game)));
        return common::kExitInputFault;
    }
    // Written as the editor writes a changed level, and only that one: every other block stays
    // as it stands, one with errors included.
    place_field(replaced->grid, field_of(level.grid));
    const LevelsWritten written = game.file.format->write(target, game.file.bytes, {*replaced});
    // What the editor and --check refuse to open is not written either.
    const QString fault =
        written.error.isEmpty() ? level_file_size_fault(written.bytes.size()) : written.error;
    if (!fault.isEmpty()) {
        print_file_error(target, fault);
        return common::kExitInputFault;
    }
    return common::report(common::save_update(target, game.file.bytes,
                                              common::view_of(written.bytes), u"the level file"));
}

}  // namespace mazeplot
