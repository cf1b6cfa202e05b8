#include "colours_command.h"

#include <optional>

#include "cli_output.h"
#include "colour_census.h"
#include "input_files.h"

namespace pixdeck {

int list_colours(const QString& picture, const QString& table_file, bool tiles,
                 const QString& output) {
    const std::optional<QString> table_place = table_for_output(table_file, picture, output);
    if (!table_place) return common::kExitInputFault;
    const std::optional<ColourTable> table = read_table(*table_place, MissingTable::Empty);
    if (!table) return common::kExitInputFault;
    const std::optional<SheetInput> sheet = read_sheet(picture, tiles);
    if (!sheet) return common::kExitInputFault;
    ColourCensus census;
    for (const TileOrigin origin : sheet->origins) {
        census.add_tile(sheet->pixels(origin), origin.x, origin.y);
    }
    return common::report(
        write_output(output, QByteArray::fromStdString(census_lines(census, *table))));
}

}  // namespace pixdeck
