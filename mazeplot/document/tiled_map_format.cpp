/*
 * Adapts a Tiled map, which holds exactly one level, to the list of levels a document works with.
 * The map's parsing and rewriting happen in read_map_level() and write_map_level(); this code
 * moves the grid, label and errors across. Writing needs the map's present bytes as its base, and
 * ignores the level's line range.
 */
#include "tiled_map_format.h"

#include "common/asm/asm_syntax.h"
#include "level_blocks.h"
#include "map_file.h"

namespace mazeplot {

bool TiledMapFormat::claims(const QString& path, const QByteArray&) const {
    return is_map_path(path);
}

LevelsRead TiledMapFormat::read(const QString& path, const QByteArray& bytes, Warnings) const {
    LevelsRead read;
    const MapLevel map = read_map_level(path, bytes);
    if (!map.ok()) {
        read.error = map.error;
        return read;
    }
    Level level;
    place_level_map(map.level, level.grid);
    level.label = QString::fromStdString(map.level.label);
    // A map holds every cell of both layers, and its label whole.
    level.report.label = map.level.label;
    level.report.apple_digits = kCellCount;
    level.report.mine_digits = kCellCount;
    // The line of the map that holds the label, where a fault in it is reported.
    level.lines = {map.label_line, 0};
    // A bad label is an error on the level, not on the read, so the field still arrives and the
    // map can be written back. It is reported even when warnings are Skipped.
    if (!common::is_label(map.level.label)) {
        level.diagnostics.push_back({Severity::Error, static_cast<std::size_t>(map.label_line), 1,
                                     common::no_label_message(map.level.label)});
    }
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
    MapBytes map = write_map_level(path, bytes, level.grid, level.label);
    // Both results are passed on unchecked, so a caller must look at `error` before using `bytes`.
    written.bytes = std::move(map.bytes);
    written.error = std::move(map.error);
    return written;
}

}  // namespace mazeplot
