#include "update_command.h"

#include <string_view>

#include "cli_levels.h"
#include "cli_output.h"
#include "common/asm/source_lines.h"
#include "level_code_writer.h"
#include "level_file.h"
#include "map_file.h"

namespace mazeplot {

int update_level(const QString& target, const QString& from, const std::optional<QString>& label) {
    const FileLevels source = read_levels(from);
    if (!source.ok()) {
        return kExitInputFault;
    }
    const std::optional<std::size_t> chosen = pick_level(from, source, label);
    if (!chosen) {
        return kExitInputFault;
    }
    const LevelBlock& level = source.levels[*chosen];
    if (level.has_errors()) {
        print_file_error(from, QStringLiteral("the level \"%1\" at line %2 has errors; "
                                              "--check shows them")
                                   .arg(QString::fromStdString(level.label))
                                   .arg(level.label_line()));
        return kExitInputFault;
    }
    const FileLevels game = read_levels(target);
    if (!game.ok()) {
        return kExitInputFault;
    }
    const int found = game.read_as_paste ? -1 : game.find(QString::fromStdString(level.label));
    if (found < 0) {
        print_file_error(target, QStringLiteral("no level block labelled \"%1\" to replace; %2")
                                     .arg(QString::fromStdString(level.label), held_labels(game)));
        return kExitInputFault;
    }
    const LevelBlock& old_block = game.levels[static_cast<std::size_t>(found)];
    const std::string_view text(game.bytes.constData(),
                                static_cast<std::size_t>(game.bytes.size()));
    std::string updated;
    if (is_map_path(target)) {
        // A map takes the level into its tile layer; its other bytes stay.
        MapBytes map = write_map_level(target, game.bytes, grid_of(level),
                                       QString::fromStdString(level.label));
        if (!map.error.isEmpty()) {
            print_file_error(target, map.error);
            return kExitInputFault;
        }
        updated = map.bytes.toStdString();
    } else {
        // The label keeps the form it has in the game's source, a ":" included.
        const std::string code = level_code(grid_of(level), old_block.written_label);
        updated = common::replace_lines(text, old_block.first_line, old_block.line_count, code);
    }
    if (updated == text) {
        return kExitDone;
    }
    const QString fault = write_level_file(target, updated);
    if (!fault.isEmpty()) {
        print_message(fault);
        return kExitInputFault;
    }
    return kExitDone;
}

}  // namespace mazeplot
