/*
 * Joins the map core, which works on standard strings and views, to Qt paths and byte arrays.
 * Reading and writing go the same way: the suffix gives the format, the bytes go in as a view, and
 * a loader fetches the tilesets the core asks for; a fault of the core becomes the result's
 * `error`. Nothing here saves to disk: write_map_level returns the new bytes.
 */
#include "map_file.h"

#include <QDir>
#include <QFileInfo>

#include "common/files/file_name.h"
#include "common/files/regular_file.h"
#include "level_file.h"

namespace mazeplot {

namespace {

// No copy is made: the view holds only as long as `bytes` lives unchanged.
std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// A path without a known map suffix is taken as TMX, so ask is_map_path first where that matters.
MapFormat format_of(const QString& path) {
    return map_format_of(path.toStdString()).value_or(MapFormat::Tmx);
}

// Reads the tilesets a map names, relative to the map's folder: a tileset file is part of the
// map the user sees.
TilesetLoader tilesets_beside(const QString& map_path) {
    const QDir folder = QFileInfo(map_path).absoluteDir();
    // The folder is captured by value, since the loader runs after this function has returned.
    // filePath leaves an absolute `source` as it stands.
    return [folder](const std::string& source) {
        const QString path = folder.filePath(QString::fromStdString(source));
        const common::FileRead read = common::read_regular_file(path, kLevelFileLimit);
        TilesetFile file;
        switch (read.fault) {
            case common::ReadFault::None:
                file.bytes = read.bytes.toStdString();
                return file;
            case common::ReadFault::NotRegular:
                file.error = "it is not a regular file";
                break;
            case common::ReadFault::TooLarge:
                file.error = "it holds more than the 16 MB a level file may hold";
                break;
            case common::ReadFault::CannotOpen:
            case common::ReadFault::CannotRead:
                file.error = read.cause.toStdString();
                break;
        }
        // Only failures get here. The tileset's path goes in front, so that the message does not
        // seem to be about the map itself.
        file.error = "\"" + common::shown_path(path).toStdString() + "\": " + file.error;
        return file;
    };
}

}  // namespace

bool is_map_path(const QString& path) { return map_format_of(path.toStdString()).has_value(); }

MapLevel read_map_level(const QString& path, const QByteArray& bytes) {
    MapLevel result;
    const MapRead map = read_level_map(view(bytes), format_of(path), tilesets_beside(path));
    if (!map.ok()) {
        result.error = QString::fromStdString(map_fault_text(path.toStdString(), *map.fault));
        return result;
    }
    result.level = map.level;
    result.label_line = map.label_line;
    return result;
}

MapBytes write_map_level(const QString& path, const QByteArray& bytes, const LevelGrid& grid,
                         const QString& label) {
    MapBytes result;
    const MapUpdate update = update_level_map(view(bytes), format_of(path), tilesets_beside(path),
                                              grid, label.toStdString());
    if (!update.ok()) {
        result.error = QString::fromStdString(update.fault->message);
        return result;
    }
    result.bytes = QByteArray::fromStdString(update.bytes);
    return result;
}

}  // namespace mazeplot
