#include "tiled_map_format.h"

#include <QDir>
#include <QFileInfo>

#include "common/files/file_name.h"
#include "common/files/regular_file.h"
#include "level_file.h"
#include "level_map.h"

namespace mazeplot {

namespace {

std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

MapFormat format_of(const QString& path) {
    return map_format_of(path.toStdString()).value_or(MapFormat::Tmx);
}

// Reads the tilesets a map names, relative to the map's folder: a map is one file the user sees,
// and its tileset file is part of it.
TilesetLoader tilesets_beside(const QString& map_path) {
    const QDir folder = QFileInfo(map_path).absoluteDir();
    return [folder](const std::string& source) {
        const QString path = folder.filePath(QString::fromStdString(source));
        const common::FileRead read = common::read_regular_file(path, kLevelFileLimit);
        TilesetFile file;
        switch (read.fault) {
            case common::ReadFault::None:
                file.bytes = read.bytes.toStdString();
                break;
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
        if (!file.error.empty()) {
            file.error = "\"" + common::shown_path(path).toStdString() + "\": " + file.error;
        }
        return file;
    };
}

}  // namespace

bool TiledMapFormat::claims(const QString& path, const QByteArray&) const {
    return map_format_of(path.toStdString()).has_value();
}

LevelsRead TiledMapFormat::read(const QString& path, const QByteArray& bytes) const {
    LevelsRead read;
    const MapRead map = read_level_map(view(bytes), format_of(path), tilesets_beside(path));
    if (!map.ok()) {
        read.error = QString::fromStdString(map_fault_text(path.toStdString(), *map.fault));
        return read;
    }
    Level level;
    place_level_map(map.level, level.grid);
    level.label = QString::fromStdString(map.level.label);
    // A map holds every cell of both layers, and its label whole.
    level.report.label = map.level.label;
    level.report.apple_digits = kCellCount;
    level.report.mine_digits = kCellCount;
    read.levels.push_back(std::move(level));
    read.writes_back = true;
    return read;
}

LevelsWritten TiledMapFormat::write(const QString& path, const QByteArray& bytes,
                                    const std::vector<Level>& levels) const {
    LevelsWritten written;
    if (levels.size() != 1) {
        written.error = QStringLiteral("a Tiled map holds one level, not %1").arg(levels.size());
        return written;
    }
    if (bytes.isEmpty()) {
        written.error = QStringLiteral(
            "a new Tiled map is made by \"mazeplot --tmx\", which writes its tileset's picture "
            "beside it; save the level as a level file");
        return written;
    }
    const Level& level = levels.front();
    const MapUpdate update = update_level_map(view(bytes), format_of(path), tilesets_beside(path),
                                              level.grid, level.label.toStdString());
    if (!update.ok()) {
        written.error = QString::fromStdString(update.fault->message);
        return written;
    }
    written.bytes = QByteArray::fromStdString(update.bytes);
    return written;
}

}  // namespace mazeplot
