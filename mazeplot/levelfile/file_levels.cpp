/*
 * Turns a level file into a FileLevels, whether it holds program text or a Tiled map.
 * read_file_levels loads the bytes, then the path's suffix alone picks map_levels or
 * levels_of_text. A text gives at least one level, because the lenient reading steps in when no
 * block is found; a map gives one level, or an error and no level.
 */
#include "file_levels.h"

#include <string_view>

#include "common/asm/asm_syntax.h"
#include "common/asm/source_lines.h"
#include "level_file.h"
#include "map_file.h"

namespace mazeplot {

int FileLevels::find(const QString& label) const {
    const std::string wanted = label.toStdString();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].label == wanted) return static_cast<int>(i);
    }
    return -1;
}

QStringList FileLevels::labels() const {
    QStringList names;
    // Duplicate labels stay in, so position i here is index i in `levels`.
    for (const LevelBlock& level : levels) {
        names << QString::fromStdString(level.label);
    }
    return names;
}

FileLevels levels_of_text(const QByteArray& bytes) {
    FileLevels result;
    result.bytes = bytes;
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    result.levels = read_level_blocks(text);
    if (!result.levels.empty()) return result;
    LevelBlock paste;
    const LenientReading reading = read_leniently(text);
    paste.label = reading.label;
    paste.cells = reading.cells;
    paste.line_count = common::split_lines(text).size();
    result.levels.push_back(std::move(paste));
    result.read_as_paste = true;
    return result;
}

FileLevels map_levels(const QString& path, const QByteArray& bytes) {
    FileLevels result;
    result.bytes = bytes;
    const MapLevel map = read_map_level(path, bytes);
    if (!map.ok()) {
        result.error = map.error;
        return result;
    }
    LevelBlock level;
    level.label = map.level.label;
    level.written_label = map.level.label;
    level.first_line = static_cast<std::size_t>(map.label_line - 1);
    level.cells = map.level.cells;
    // A map can carry a label that is_label refuses. The level is kept with an error attached, so
    // ok() stays true and the caller must look at the diagnostics.
    if (!common::is_label(level.label)) {
        level.diagnostics.push_back(
            {Severity::Error, level.label_line(), 1, no_label_message(level.label)});
    }
    result.levels.push_back(std::move(level));
    return result;
}

FileLevels read_file_levels(const QString& path) {
    LevelFileText file = read_level_file(path);
    if (!file.ok()) {
        FileLevels failed;
        failed.error = file.error;
        return failed;
    }
    if (is_map_path(path)) {
        return map_levels(path, file.bytes);
    }
    return levels_of_text(file.bytes);
}

}  // namespace mazeplot
