#include <QDir>
#include <QFileInfo>

#include "cli_output.h"
#include "level_map.h"
#include "picture_commands.h"

namespace mazeplot {

int write_tiled_map(const LevelGrid& grid, const QString& label, const QString& path) {
    const PictureModule* pictures = picture_module();
    if (pictures == nullptr) {
        return common::kExitInputFault;
    }
    const QString picture_path = QFileInfo(path).dir().filePath(
        QString::fromUtf8(kCellsImageName.data(), static_cast<qsizetype>(kCellsImageName.size())));
    // The picture goes first, so that a map on disk never names a picture that is not there.
    QString fault = write_picture_output(picture_path, pictures->cells(picture_path));
    if (fault.isEmpty()) {
        const std::string map =
            write_level_map(grid, label.toStdString(), *map_format_of(path.toStdString()));
        fault = write_level_output(path, map);
    }
    if (!fault.isEmpty()) {
        common::print_message(fault);
        return common::kExitInputFault;
    }
    return common::kExitDone;
}

}  // namespace mazeplot
