/*
 * Answers from the path which outputs are maps and where their picture goes; standard output is
 * ruled out before the name's format is asked for.
 */
#include "tiled_map_output.h"

#include <QDir>
#include <QFileInfo>

#include "common/files/safe_save.h"
#include "level_map.h"

namespace mazeplot {

bool is_map_output(const QString& path) {
    return !common::is_standard_output(path) && map_format_of(path.toStdString()).has_value();
}

QString cells_picture_path(const QString& path) {
    return QFileInfo(path).dir().filePath(
        QString::fromUtf8(kCellsImageName.data(), static_cast<qsizetype>(kCellsImageName.size())));
}

}  // namespace mazeplot
