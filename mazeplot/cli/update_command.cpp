#include "update_command.h"

#include "cli_levels.h"
#include "cli_output.h"
#include "level_file.h"

namespace mazeplot {

int update_level(const QString& target, const QString& from, const std::optional<QString>& label) {
    const OpenedFile source = read_levels(from);
    if (!source.ok()) {
        return common::kExitInputFault;
    }
    const std::optional<std::size_t> chosen = pick_level(from, source, label);
    if (!chosen) {
        return common::kExitInputFault;
    }
    const Level& level = source.levels[*chosen];
    if (level.has_errors()) {
        print_file_error(from, QStringLiteral("the level \"%1\" at line %2 has errors; "
                                              "--check shows them")
                                   .arg(level.label)
                                   .arg(level.lines.first));
        return common::kExitInputFault;
    }
    OpenedFile game = read_levels(target);
    if (!game.ok()) {
        return common::kExitInputFault;
    }
    Level* replaced = nullptr;
    for (Level& old_level : game.levels) {
        if (!read_as_paste(game) && old_level.label == level.label) {
            replaced = &old_level;
            break;
        }
    }
    if (replaced == nullptr) {
        print_file_error(target, QStringLiteral("no level block labelled \"%1\" to replace; %2")
                                     .arg(level.label, held_labels(game)));
        return common::kExitInputFault;
    }
    // Written as the editor writes a changed level, and only that one: every other block stays
    // as it stands, one with errors included.
    place_field(replaced->grid, field_of(level.grid));
    const LevelsWritten written = game.file.format->write(target, game.file.bytes, {*replaced});
    if (!written.error.isEmpty()) {
        print_file_error(target, written.error);
        return common::kExitInputFault;
    }
    if (written.bytes == game.file.bytes) {
        return common::kExitDone;
    }
    return common::report(write_level_file(target, written.bytes.toStdString()));
}

}  // namespace mazeplot
