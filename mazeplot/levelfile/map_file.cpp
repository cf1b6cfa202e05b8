#include "map_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "level_file.h"

namespace mazeplot {

namespace {

struct FileBytes {
    QByteArray bytes;
    QString cause;  // empty when the whole file was read
};

// Reads a regular file of at most kLevelFileLimit bytes.
FileBytes read_bounded(const QString& path) {
    FileBytes result;
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        result.cause = QStringLiteral("it is not a regular file");
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.cause = file.errorString();
        return result;
    }
    result.bytes = file.read(kLevelFileLimit + 1);
    if (file.error() != QFileDevice::NoError) {
        result.cause = file.errorString();
    } else if (result.bytes.size() > kLevelFileLimit) {
        result.cause = QStringLiteral("it holds more than the 16 MB a level file may hold");
    }
    return result;
}

std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Reads the tilesets a map names, relative to the map's folder.
TilesetLoader tilesets_beside(const QString& map_path) {
    const QDir folder = QFileInfo(map_path).absoluteDir();
    return [folder](const std::string& source) {
        const QString path = folder.filePath(QString::fromStdString(source));
        FileBytes read = read_bounded(path);
        TilesetFile file;
        if (!read.cause.isEmpty()) {
            file.error =
                QStringLiteral("\"%1\": %2").arg(shown_level_path(path), read.cause).toStdString();
            return file;
        }
        file.bytes = read.bytes.toStdString();
        return file;
    };
}

MapFormat format_of(const QString& path) {
    return map_format_of(path.toStdString()).value_or(MapFormat::Tmx);
}

}  // namespace

bool is_map_path(const QString& path) { return map_format_of(path.toStdString()).has_value(); }

MapFileRead read_map_file(const QString& path, const QString& shown) {
    MapFileRead result;
    const FileBytes read = read_bounded(path);
    if (!read.cause.isEmpty()) {
        result.error = QStringLiteral("Cannot open the level file \"%1\": %2.")
                           .arg(shown_level_path(path), read.cause);
        return result;
    }
    MapRead map = read_level_map(view(read.bytes), format_of(path), tilesets_beside(path));
    if (!map.ok()) {
        result.error = QString::fromStdString(map_fault_text(shown.toStdString(), *map.fault));
        return result;
    }
    result.level = std::move(map.level);
    return result;
}

QString save_into_map_file(const QString& path, const QString& shown, const LevelGrid& grid,
                           const QString& label) {
    const FileBytes read = read_bounded(path);
    if (!read.cause.isEmpty()) {
        return QStringLiteral("Cannot save the level file \"%1\": it cannot be read again: %2.")
            .arg(shown_level_path(path), read.cause);
    }
    const MapUpdate update = update_level_map(view(read.bytes), format_of(path),
                                              tilesets_beside(path), grid, label.toStdString());
    if (!update.ok()) {
        return QString::fromStdString(map_fault_text(shown.toStdString(), *update.fault));
    }
    return write_level_file(path, update.bytes);
}

}  // namespace mazeplot
