#include "cli_levels.h"

#include "cli_output.h"

namespace mazeplot {

LevelGrid grid_of(const LevelBlock& level) {
    LevelGrid grid;
    place_field(grid, level.cells);
    return grid;
}

FileLevels read_levels(const QString& path) {
    FileLevels file = read_file_levels(path);
    if (!file.ok()) {
        print_message(file.error);
    }
    return file;
}

std::optional<std::size_t> pick_level(const QString& path, const FileLevels& file,
                                      const std::optional<QString>& label) {
    if (!label) {
        return 0;
    }
    const int found = file.read_as_paste ? -1 : file.find(*label);
    if (found >= 0) {
        return static_cast<std::size_t>(found);
    }
    print_file_error(path,
                     QStringLiteral("no level labelled \"%1\"; %2").arg(*label, held_labels(file)));
    return std::nullopt;
}

std::optional<std::pair<LevelGrid, std::string>> chosen_level(const QString& path,
                                                              const std::optional<QString>& label) {
    const FileLevels file = read_levels(path);
    if (!file.ok()) {
        return std::nullopt;
    }
    const std::optional<std::size_t> index = pick_level(path, file, label);
    if (!index) {
        return std::nullopt;
    }
    const LevelBlock& level = file.levels[*index];
    return std::make_pair(grid_of(level), level.label);
}

QString held_labels(const FileLevels& file) {
    if (file.read_as_paste) {
        return QStringLiteral("it holds no level block");
    }
    return QStringLiteral("it holds %1").arg(file.labels().join(QStringLiteral(", ")));
}

void print_file_error(const QString& path, const QString& message) {
    print_message(QStringLiteral("%1: error: %2").arg(path, message));
}

}  // namespace mazeplot
