/*
 * Gives the commands the levels of a file, and prints the reason itself when it cannot, so that
 * callers only have to stop. read_levels does the reading and settles whether a file without a
 * level block is accepted; chosen_level builds on it and lets pick_level find the one level
 * wanted.
 */
#include "cli_levels.h"

#include <QStringList>

#include "cli_output.h"

namespace mazeplot {

OpenedFile read_levels(const QString& path, Warnings warnings, Paste paste) {
    OpenedFile file = LevelDocument::read_file(path, warnings);
    // The refusal is stored as the file's error, so it takes the same way out as a failed read.
    if (file.ok() && paste == Paste::Refused && read_as_paste(file)) {
        file.error = QStringLiteral(
                         "%1: error: no level block: a level is a label, then 58 DB "
                         "lines of five byte values")
                         .arg(path);
    }
    if (!file.ok()) {
        common::print_message(file.error);
        return file;
    }
    // A file read without fault thus holds at least one level, which pick_level relies on when it
    // returns index 0. The label is cleared explicitly, whatever a new Level starts with.
    if (file.levels.empty()) {
        file.levels.emplace_back();
        file.levels.back().label.clear();
    }
    return file;
}

// Told by the type of the format object; without a format the cast gives null and the answer is
// no.
bool read_as_paste(const OpenedFile& file) {
    return dynamic_cast<const LevelCodeFormat*>(file.file.format) != nullptr;
}

std::optional<std::size_t> pick_level(const QString& path, const OpenedFile& file,
                                      const std::optional<QString>& label) {
    if (!label) {
        return 0;
    }
    // Levels read as a paste are never matched by label, so asking for one ends in the message
    // below. Of two levels with the same label the first is taken.
    if (!read_as_paste(file)) {
        for (std::size_t i = 0; i < file.levels.size(); ++i) {
            if (file.levels[i].label == *label) return i;
        }
    }
    print_file_error(path,
                     QStringLiteral("no level labelled \"%1\"; %2").arg(*label, held_labels(file)));
    return std::nullopt;
}

std::optional<std::pair<LevelGrid, std::string>> chosen_level(const QString& path,
                                                              const std::optional<QString>& label,
                                                              Paste paste) {
    OpenedFile file = read_levels(path, Warnings::Skipped, paste);
    if (!file.ok()) {
        return std::nullopt;
    }
    const std::optional<std::size_t> index = pick_level(path, file, label);
    if (!index) {
        return std::nullopt;
    }
    // Not const, so that the grid can be moved out of the local file rather than copied.
    Level& level = file.levels[*index];
    return std::make_pair(std::move(level.grid), level.label.toStdString());
}

QString held_labels(const OpenedFile& file) {
    if (read_as_paste(file)) {
        return QStringLiteral("it holds no level block");
    }
    QStringList labels;
    for (const Level& level : file.levels) {
        labels << common::escaped_controls(level.label);
    }
    return QStringLiteral("it holds %1").arg(labels.join(QStringLiteral(", ")));
}

void print_file_error(const QString& path, const QString& message) {
    common::print_message(QStringLiteral("%1: error: %2").arg(path, message));
}

}  // namespace mazeplot
