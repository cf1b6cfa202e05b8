#include "level_document.h"

#include <QFileInfo>
#include <utility>

#include "common/files/file_name.h"
#include "level_file.h"

namespace mazeplot {

LevelDocument::LevelDocument() {
    levels_.emplace_back();
    watch(levels_.front());
    file_.saved_code.push_back(mazeplot::level_code(levels_.front()));
}

void LevelDocument::watch(Level& level) {
    level.grid.set_cell_changed([this](int index, Kind before, Kind after) {
        emit cellChanged(index, before, after);
        emit contentChanged();
    });
}

void LevelDocument::set_current_level(int index) {
    if (index < 0 || index >= level_count() || index == current_) {
        return;
    }
    current_ = index;
    emit currentLevelChanged(index);
    emit labelChanged(label());
}

void LevelDocument::replace_levels(std::vector<Level> levels) {
    if (levels.empty()) {
        return;
    }
    levels_ = std::move(levels);
    for (Level& level : levels_) {
        watch(level);
    }
    current_ = 0;
    emit levelsReplaced();
    emit currentLevelChanged(0);
    emit labelChanged(label());
    emit contentChanged();
}

void LevelDocument::set_label(const QString& label) {
    if (level().label == label) {
        return;
    }
    level().label = label;
    emit labelChanged(label);
    emit contentChanged();
}

void LevelDocument::apply(const GridStep& step, bool forward) {
    if (forward) {
        step.redo(grid());
    } else {
        step.undo(grid());
    }
    if (const auto& label = step.label()) {
        set_label(QString::fromStdString(forward ? label->after : label->before));
    }
}

void LevelDocument::set_file(DocumentFile file) {
    file_ = std::move(file);
    emit fileChanged();
}

OpenedFile LevelDocument::read_file(const QString& path) {
    OpenedFile opened;
    const LevelFileText text = read_level_file(path);
    if (!text.ok()) {
        opened.error = text.error;
        return opened;
    }
    const LevelFormat& format = level_format_for(path, text.bytes);
    LevelsRead read = format.read(path, text.bytes);
    if (!read.error.isEmpty()) {
        opened.error = read.error;
        return opened;
    }
    opened.file.path = QFileInfo(path).absoluteFilePath();
    opened.file.bytes = text.bytes;
    opened.file.stamp = text.stamp;
    opened.file.format = &format;
    opened.file.writes_back = read.writes_back;
    for (const Level& level : read.levels) {
        opened.file.saved_code.push_back(mazeplot::level_code(level));
    }
    opened.levels = std::move(read.levels);
    return opened;
}

QString LevelDocument::save(const QString& path) {
    const QString whole_path = QFileInfo(path).absoluteFilePath();
    const bool same_file = whole_path == file_.path && file_.format != nullptr;
    const LevelFormat& format = same_file ? *file_.format : level_format_for(path, {});
    const LevelsWritten written =
        format.write(path, same_file ? file_.bytes : QByteArray(), levels_);
    if (!written.error.isEmpty()) {
        return common::file_message(u"save the level file", path, written.error);
    }
    if (QString error = write_level_file(path, written.bytes.toStdString()); !error.isEmpty()) {
        return error;
    }
    DocumentFile saved;
    saved.path = whole_path;
    saved.bytes = written.bytes;
    saved.stamp =
        common::FileStamp{true, written.bytes.size(), 0, common::stamp_hash(written.bytes)};
    saved.format = &format;
    saved.writes_back = true;
    for (const Level& level : levels_) {
        saved.saved_code.push_back(mazeplot::level_code(level));
    }
    set_file(std::move(saved));
    return {};
}

LevelDocument::InPlace LevelDocument::save_in_place() const {
    if (file_.path.isEmpty()) {
        return InPlace::NoFile;
    }
    if (!file_.writes_back) {
        return InPlace::HoldsMore;
    }
    return file_changed_on_disk() ? InPlace::ChangedOnDisk : InPlace::Yes;
}

bool LevelDocument::file_changed_on_disk() const {
    // Another program (an editor with the game's source open, a second mazeplot) may have
    // written the file since; a save over it would lose that without a word.
    return !file_.path.isEmpty() && common::changed_since(file_.path, file_.stamp);
}

std::string LevelDocument::level_code() const { return mazeplot::level_code(level()); }

bool LevelDocument::has_unsaved_work() const {
    if (file_.saved_code.size() != levels_.size()) {
        return true;
    }
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        if (mazeplot::level_code(levels_[i]) != file_.saved_code[i]) {
            return true;
        }
    }
    return false;
}

}  // namespace mazeplot
