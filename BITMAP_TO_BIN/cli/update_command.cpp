/*
 * Converts a picture and splices its DB lines into a source file under a label. The table, the
 * target and the label's place are settled before the picture is read, and the save comes last, so
 * a failure in an earlier step leaves the target untouched. The place found, the label checks and
 * the splice all work on the same bytes, read once; the place would not fit any other text.
 */
#include "update_command.h"

#include <optional>
#include <string_view>

#include "cli_output.h"
#include "common/files/byte_view.h"
#include "common/files/file_update.h"
#include "input_files.h"
#include "sprite_block.h"
#include "tiles.h"

namespace pixdeck {

namespace {

using common::view_of;

}  // namespace

int update_sprite(const QString& target, const QString& picture, const QString& table_file,
                  bool tiles, const std::string& label, bool indexed) {
    const std::optional<ColourTable> table =
        conversion_table(table_file, picture, target, MissingTable::Fault, indexed);
    if (!table) return common::kExitInputFault;
    const TextFile source = read_text_file(target);
    if (!source.ok()) return common::report(source.error);
    const SpriteLines place = tiles ? find_sheet_lines(view_of(source.bytes), label)
                                    : find_sprite_lines(view_of(source.bytes), label);
    if (!place.ok()) {
        const QString where =
            place.line == 0
                ? target
                : QStringLiteral("%1:%2:%3").arg(target).arg(place.line).arg(place.column);
        return common::report(
            QStringLiteral("%1: error: %2").arg(where, QString::fromStdString(place.error)));
    }
    const std::optional<SheetInput> sheet = read_sheet(picture, tiles, indexed);
    if (!sheet) return common::kExitInputFault;
    if (tiles) {
        // A tile label added twice or one taken away would break the game's source.
        const std::vector<SpriteLines> faults =
            sheet_label_faults(view_of(source.bytes), label, place, sheet->origins.size());
        // Every fault is printed before the command gives up, so that one run shows them all.
        for (const SpriteLines& fault : faults) {
            common::print_message(QStringLiteral("%1:%2:%3: error: %4")
                                      .arg(target)
                                      .arg(fault.line)
                                      .arg(fault.column)
                                      .arg(QString::fromStdString(fault.error)));
        }
        if (!faults.empty()) return common::kExitInputFault;
    }
    // A sprite keeps its label line, and a sheet the label line of its first tile: the new text
    // starts below them.
    std::optional<std::string> lines = convert_sheet(*sheet, *table, tiles ? label : "");
    if (!lines) return common::kExitInputFault;
    // The converted sheet opens with the label line of tile 0, which the source keeps. Exactly
    // that line's length is cut off, or the label would stand twice.
    if (tiles) lines->erase(0, label_line(tile_label(label, 0)).size());
    // Another number of tiles is allowed and only warned of: the update still goes on.
    if (tiles && place.tiles != sheet->origins.size()) {
        common::print_message(
            QStringLiteral("%1: warning: %2 tiles of \"%3\" stood there; the sheet now "
                           "has %4")
                .arg(target)
                .arg(place.tiles)
                .arg(QString::fromStdString(label))
                .arg(sheet->origins.size()));
    }
    // `place` counts lines of the source as it was read, so nothing may change those bytes in
    // between.
    const std::string updated = updated_source(view_of(source.bytes), place, *lines);
    return common::report(common::save_update(target, source.bytes, updated, u""));
}

}  // namespace pixdeck
