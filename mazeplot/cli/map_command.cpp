#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "cli_output.h"
#include "common/files/file_name.h"
#include "common/files/regular_file.h"
#include "common/files/safe_save.h"
#include "level_map.h"
#include "picture_commands.h"
#include "tiled_map_output.h"

namespace mazeplot {

namespace {

// What stands at the place of the tileset's picture.
enum class PictureBeside { None, Ours, Other };

// Whether the picture file at `path` (a link included, which is never written through) is there,
// and whether it holds the very bytes `ours`.
PictureBeside picture_beside(const QString& path, const QByteArray& ours) {
    struct stat info {};
    if (::lstat(common::path_bytes(path).constData(), &info) != 0) {
        return errno == ENOENT ? PictureBeside::None : PictureBeside::Other;
    }
    const common::FileRead held = common::read_regular_file(path, ours.size());
    return held.ok() && held.bytes == ours ? PictureBeside::Ours : PictureBeside::Other;
}

QString write_map_and_picture(const PictureModule& pictures, const LevelGrid& grid,
                              const QString& label, const QString& path) {
    // Neither file is written when the map cannot be.
    if (const common::FileSave place = common::check_save_place(path); !place.ok()) {
        return common::save_message(place, path, u"the level file");
    }
    const QString picture_path = cells_picture_path(path);
    const PictureBytes picture = pictures.cells(picture_path);
    if (!picture.error.isEmpty()) return write_picture_output(picture_path, picture);
    // The picture of an earlier map stays as it is; a file of that name that holds anything
    // else is the user's and is not replaced.
    const PictureBeside beside = picture_beside(picture_path, picture.bytes);
    if (beside == PictureBeside::Other) {
        return common::file_message(
            u"save the picture", picture_path,
            QStringLiteral("a file of that name that holds another picture stands there, and "
                           "the map names it; nothing was written"));
    }
    // The picture goes first, so that a map on disk never names a picture that is not there.
    if (beside == PictureBeside::None) {
        if (const QString fault = write_picture_output(picture_path, picture); !fault.isEmpty()) {
            return fault;
        }
    }
    const std::string map =
        write_level_map(grid, label.toStdString(), *map_format_of(path.toStdString()));
    const QString fault = write_level_output(path, map);
    if (!fault.isEmpty() && beside == PictureBeside::None) {
        ::unlink(common::path_bytes(picture_path).constData());
    }
    return fault;
}

}  // namespace

int write_tiled_map(const LevelGrid& grid, const QString& label, const QString& path) {
    const PictureModule* pictures = picture_module();
    if (pictures == nullptr) {
        return common::kExitInputFault;
    }
    return common::report(write_map_and_picture(*pictures, grid, label, path));
}

}  // namespace mazeplot
