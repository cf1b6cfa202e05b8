/*
 * Runs the census of a picture's colours against a table, or appends to the table file rows for
 * the colours it lacks. Both functions walk the tiles of one SheetInput, hand the pixels to a
 * collector and turn what it gathered into text. The table is settled before the picture is read,
 * and writing comes last, so a fault in either input leaves the output untouched.
 * conversion_table, table_path and read_sheet print their own messages, which is why their
 * failures are returned here as a bare exit code.
 */
#include "colours_command.h"

#include <optional>

#include "cli_output.h"
#include "colour_census.h"
#include "common/files/regular_file.h"
#include "common/files/safe_save.h"
#include "input_files.h"
#include "missing_colours.h"
#include "table_file.h"
#include "table_storage.h"

namespace pixdeck {

int list_colours(const QString& picture, const QString& table_file, bool tiles,
                 const QString& output, bool indexed) {
    const std::optional<ColourTable> table =
        conversion_table(table_file, picture, output, MissingTable::Empty, indexed);
    if (!table) return common::kExitInputFault;
    const std::optional<SheetInput> sheet = read_sheet(picture, tiles, indexed);
    if (!sheet) return common::kExitInputFault;
    ColourCensus census;
    // A tile's pixels count from its own corner, so the origin goes along: pixel (3, 2) of the
    // tile at (16, 0) is pixel (19, 2) of the picture.
    for (const TileOrigin origin : sheet->origins) {
        census.add_tile(sheet->pixels(origin), origin.x, origin.y);
    }
    return common::report(write_output(
        output,
        QByteArray::fromStdString(census_lines(
            census, *table, indexed ? sheet->indexed->palette : std::vector<ColourValue>{}))));
}

int add_missing_colours(const QString& picture, const QString& table_file, bool tiles,
                        NewValues how) {
    const std::optional<QString> place = table_path(table_file);
    if (!place) return common::kExitInputFault;
    const QString& path = *place;
    // The rows are read from the bytes that are written back, every one of them as it was.
    const common::FileRead file = common::read_regular_file(path, kMaxTableFileBytes);
    // read_table_at names the file and the fault as every read of the table does.
    if (!file.ok() && !file.missing) return common::report(read_table_at(path).error);
    // The view borrows the buffer of `file`, which has to stay alive and unchanged until the new
    // text is built from it below.
    const std::string_view old_bytes(file.bytes.constData(),
                                     static_cast<std::size_t>(file.bytes.size()));
    const TableFileContent content = read_table_file(old_bytes);
    if (!content.ok()) return common::report(read_table_at(path).error);
    const ColourTable table(content.rows);
    const std::optional<SheetInput> sheet = read_sheet(picture, tiles);
    if (!sheet) return common::kExitInputFault;
    MissingColours missing;
    for (const TileOrigin origin : sheet->origins) {
        missing.collect(sheet->pixels(origin), origin.x, origin.y, table);
    }
    const MissingRows added = rows_for_missing(missing.values(), table, how);
    if (!added.ok()) {
        return common::report(
            QStringLiteral("%1: error: %2").arg(picture, QString::fromStdString(added.refusal)));
    }
    // Returning before the save leaves the file untouched, and a table that was not there is not
    // created for nothing.
    if (added.rows.empty()) return common::kExitDone;
    const std::string updated = table_file_with_rows(old_bytes, content.rows, added.rows);
    // Refused, the file as it was, when another program changed it since it was read.
    const common::FileSave saved = common::save_file(path, updated, common::SpecialOutput::Refuse,
                                                     file.missing ? nullptr : &file.stamp);
    if (!saved.ok()) {
        return common::report(common::save_message(saved, path, u"the colour code table"));
    }
    // Printed after the save, so the rows listed are already in the file even if standard output
    // then fails.
    return common::report(
        write_output(QStringLiteral("-"), QByteArray::fromStdString(added_rows_lines(added.rows))));
}

}  // namespace pixdeck
