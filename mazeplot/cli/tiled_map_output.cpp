/*
 * Accepts an output name for --tmx when it is not standard output and map_format_of knows its
 * format.
 */
#include "tiled_map_output.h"

#include "common/files/safe_save.h"
#include "level_map.h"

namespace mazeplot {

bool is_map_output(const QString& path) {
    return !common::is_standard_output(path) && map_format_of(path.toStdString()).has_value();
}

}  // namespace mazeplot
