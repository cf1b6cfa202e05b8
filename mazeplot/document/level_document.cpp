#include "level_document.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <map>
#include <string_view>
#include <utility>

#include "common/files/byte_view.h"
#include "common/files/file_name.h"
#include "level_file.h"
#include "source_format.h"

namespace mazeplot {

namespace {

using common::view_of;

// Writes what a format wrote into the file at `path`, unless the format refused or the file
// would be too large to open again; an empty text, or a message naming the file and the cause.
QString write_checked(const QString& path, const LevelsWritten& written,
                      const common::FileStamp& expected) {
    QString cause = written.error;
    if (cause.isEmpty()) cause = level_file_size_fault(written.bytes.size());
    if (!cause.isEmpty()) return common::file_message(u"save the level file", path, cause);
    return write_level_file(path, view_of(written.bytes), &expected);
}

// The labels, each in double quotes, the first ten of a longer list and how many more.
QString listed_labels(const QStringList& labels) {
    constexpr qsizetype kShown = 10;
    QStringList quoted;
    for (qsizetype i = 0; i < labels.size() && i < kShown; ++i) {
        quoted.append(QStringLiteral("\"%1\"").arg(labels[i]));
    }
    QString text = quoted.join(QStringLiteral(", "));
    if (labels.size() > kShown) text += QStringLiteral(" and %1 more").arg(labels.size() - kShown);
    return text;
}

// What a save into the file at `path` asks before it writes back the levels `gone`, changed
// here, whose blocks the file no longer holds.
QString write_back_question(const QString& path, const QStringList& gone) {
    const bool one = gone.size() == 1;
    return QStringLiteral(
               "%1 no longer holds the %2 of %3, changed here: another program "
               "removed %4 or gave %4 another label. Write %5 back into it, after the "
               "level before %6?\r\nNo writes nothing into it, so that the levels "
               "can go to another file.")
        .arg(common::shown_path(path), one ? QStringLiteral("block") : QStringLiteral("blocks"),
             listed_labels(gone), one ? QStringLiteral("it") : QStringLiteral("them"),
             one ? QStringLiteral("the level") : QStringLiteral("the levels"),
             one ? QStringLiteral("it") : QStringLiteral("each"));
}

}  // namespace

LevelDocument::LevelDocument() {
    levels_.emplace_back();
    watch(levels_.front());
    file_.saved_code.push_back(mazeplot::level_code(levels_.front()));
    file_.saved_labels.push_back(levels_.front().label);
    saved_levels_.resize(1);
    remember_saved(0);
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

void LevelDocument::add_level_after_current(const QString& label) {
    Level added;
    added.label = label;
    added.lines = {1, 0};
    const int at = current_ + 1;
    levels_.insert(levels_.begin() + at, std::move(added));
    // The file holds no code for the new level, and the levels after it keep their own.
    const auto insert_empty = [at](auto& per_level) {
        per_level.emplace(per_level.begin() + std::min<std::ptrdiff_t>(at, std::ssize(per_level)));
    };
    insert_empty(file_.saved_code);
    insert_empty(file_.saved_labels);
    insert_empty(saved_levels_);
    watch_all();
    emit levelAdded(at);
    set_current_level(at);
    emit contentChanged();
}

void LevelDocument::watch_all() {
    // The vector may have moved every level: each field tells its cells from its new place.
    for (Level& level : levels_) {
        watch(level);
    }
}

LevelDocument::DetachedLevel LevelDocument::take_level(int index) {
    DetachedLevel detached;
    if (index < 0 || index >= level_count() || level_count() == 1) {
        return detached;
    }
    const auto at = static_cast<std::size_t>(index);
    detached.level = std::move(levels_[at]);
    detached.level.grid.set_cell_changed({});
    // A level added since the file was read or saved has an empty saved code.
    if (at < file_.saved_code.size() && at < file_.saved_labels.size() &&
        !file_.saved_code[at].empty()) {
        detached.held = true;
        detached.saved_code = std::move(file_.saved_code[at]);
        detached.saved_label = std::move(file_.saved_labels[at]);
    }
    remove_level(at);
    emit contentChanged();
    return detached;
}

void LevelDocument::insert_level(int index, DetachedLevel detached) {
    const int at = std::clamp(index, 0, level_count());
    levels_.insert(levels_.begin() + at, std::move(detached.level));
    const auto insert_at = [at](auto& per_level, auto value) {
        per_level.insert(per_level.begin() + std::min<std::ptrdiff_t>(at, std::ssize(per_level)),
                         std::move(value));
    };
    insert_at(file_.saved_code, detached.held ? std::move(detached.saved_code) : std::string());
    insert_at(file_.saved_labels, detached.held ? std::move(detached.saved_label) : QString());
    insert_at(saved_levels_, SavedLevel{});
    watch_all();
    current_ = at;
    emit levelAdded(at);
    emit currentLevelChanged(at);
    emit labelChanged(label());
    emit contentChanged();
}

void LevelDocument::move_level(int from, int to) {
    if (from < 0 || from >= level_count() || to < 0 || to >= level_count() || from == to) {
        return;
    }
    const auto rotate = [from, to](auto& per_level) {
        if (std::max(from, to) >= std::ssize(per_level)) return;
        const auto begin = per_level.begin();
        if (from < to) {
            std::rotate(begin + from, begin + from + 1, begin + to + 1);
        } else {
            std::rotate(begin + to, begin + from, begin + from + 1);
        }
    };
    rotate(levels_);
    rotate(file_.saved_code);
    rotate(file_.saved_labels);
    rotate(saved_levels_);
    watch_all();
    current_ = to;
    emit levelMoved(from, to);
    emit currentLevelChanged(to);
    emit labelChanged(label());
    emit contentChanged();
}

void LevelDocument::replace_levels(std::vector<Level> levels) {
    put_levels(std::move(levels), false);
}

void LevelDocument::open_file(OpenedFile opened) {
    set_file(std::move(opened.file));
    put_levels(std::move(opened.levels), true);
}

void LevelDocument::put_levels(std::vector<Level> levels, bool as_saved) {
    if (levels.empty()) {
        return;
    }
    levels_ = std::move(levels);
    watch_all();
    current_ = 0;
    saved_levels_.assign(levels_.size(), SavedLevel{});
    // The file's saved code was made of these very levels.
    if (as_saved && file_.saved_code.size() == levels_.size()) {
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            remember_saved(i);
        }
    }
    emit levelsReplaced();
    emit currentLevelChanged(0);
    emit labelChanged(label());
    emit contentChanged();
}

void LevelDocument::set_label(const QString& label) { set_level_label(current_, label); }

void LevelDocument::set_level_label(int index, const QString& label) {
    if (index < 0 || index >= level_count()) {
        return;
    }
    Level& level = levels_[static_cast<std::size_t>(index)];
    if (level.label == label) {
        return;
    }
    level.label = label;
    if (index == current_) {
        emit labelChanged(label);
    }
    emit contentChanged();
}

void LevelDocument::apply(const GridStep& step, bool forward) {
    LevelGrid& grid = levels_[static_cast<std::size_t>(current_)].grid;
    if (forward) {
        step.redo(grid);
    } else {
        step.undo(grid);
    }
    if (const auto& label = step.label()) {
        set_label(QString::fromStdString(forward ? label->after : label->before));
    }
}

void LevelDocument::place_kind(int index, Kind kind) {
    levels_[static_cast<std::size_t>(current_)].grid.place_kind(index, kind);
}

void LevelDocument::set_lines(LineRange lines) {
    levels_[static_cast<std::size_t>(current_)].lines = lines;
}

void LevelDocument::set_diagnostics(std::vector<Diagnostic> diagnostics) {
    levels_[static_cast<std::size_t>(current_)].diagnostics = std::move(diagnostics);
}

void LevelDocument::set_file(DocumentFile file) {
    saved_levels_.assign(levels_.size(), SavedLevel{});
    file_ = std::move(file);
    emit fileChanged();
}

void LevelDocument::set_file_holding_no_level(DocumentFile file) {
    // The file holds no level code, so a save asks before writing over it; each level is
    // compared with the code it was compared with before.
    file.saved_code = file_.saved_code;
    set_file(std::move(file));
}

OpenedFile LevelDocument::read_file(const QString& path, Warnings warnings) {
    OpenedFile opened;
    const LevelFileText text = read_level_file(path);
    if (!text.ok()) {
        opened.error = text.error;
        return opened;
    }
    const LevelFormat& format = level_format_for(path, text.bytes);
    LevelsRead read = format.read(path, text.bytes, warnings);
    if (!read.error.isEmpty()) {
        opened.error = read.error;
        return opened;
    }
    opened.file.path = QFileInfo(path).absoluteFilePath();
    opened.file.bytes = text.bytes;
    opened.file.stamp = text.stamp;
    opened.file.format = &format;
    opened.file.writes_back = read.writes_back;
    opened.findings_left_out = read.findings_left_out;
    for (const Level& level : read.levels) {
        opened.file.saved_code.push_back(mazeplot::level_code(level));
        opened.file.saved_labels.push_back(level.label);
    }
    opened.levels = std::move(read.levels);
    return opened;
}

QString LevelDocument::save(const QString& path) {
    const QString whole_path = QFileInfo(path).absoluteFilePath();
    const bool same_file = whole_path == file_.path && file_.format != nullptr;
    // What another program writes into the file while this save makes its text is not lost.
    const common::FileStamp before = common::stamp_file(path);
    // A new file of several levels is a source of level blocks; of one, its level code.
    const LevelFormat& format = same_file            ? *file_.format
                                : levels_.size() > 1 ? source_format()
                                                     : level_format_for(path, {});
    // Only the levels that differ from what the file holds are made and written afresh; a
    // level with errors is written afresh even when unchanged.
    std::vector<bool> saved(levels_.size());
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        saved[i] = is_saved(i);
        levels_[i].as_read = same_file && saved[i] && !levels_[i].has_errors();
    }
    const LevelsWritten written =
        format.write(path, same_file ? file_.bytes : QByteArray(), levels_);
    if (QString error = write_checked(path, written, before); !error.isEmpty()) {
        return error;
    }
    // Each level's code as the file now holds it: the saved one where the level is as it was.
    std::vector<std::string> codes;
    codes.reserve(levels_.size());
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        codes.push_back(saved[i] ? std::move(file_.saved_code[i])
                                 : mazeplot::level_code(levels_[i]));
    }
    adopt_written(whole_path, format, written, std::move(codes));
    return {};
}

void LevelDocument::adopt_written(const QString& whole_path, const LevelFormat& format,
                                  const LevelsWritten& written, std::vector<std::string> codes) {
    const QByteArray& bytes = written.bytes;
    // A block written afresh may take other lines than before: each level learns where it
    // stands now, from the format or else by reading the bytes again, and what its reading
    // found is gone with the old text.
    const LevelFormat* file_format = &format;
    if (written.lines.size() == levels_.size()) {
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            levels_[i].lines = written.lines[i];
            if (!levels_[i].as_read) levels_[i].diagnostics.clear();
        }
    } else {
        // Read as an open would read the file, so that the next save writes it in the same
        // format: a file of one level's code holds its level block, after which a level added
        // later goes.
        const LevelFormat& reads = level_format_for(whole_path, bytes);
        LevelsRead again = reads.read(whole_path, bytes, Warnings::Skipped);
        if (again.levels.size() == levels_.size()) {
            file_format = &reads;
        } else if (&reads != &format) {
            again = format.read(whole_path, bytes, Warnings::Skipped);
        }
        if (again.levels.size() == levels_.size()) {
            for (std::size_t i = 0; i < levels_.size(); ++i) {
                levels_[i].lines = again.levels[i].lines;
                levels_[i].diagnostics = again.levels[i].diagnostics;
            }
        }
    }
    DocumentFile saved;
    saved.path = whole_path;
    saved.bytes = bytes;
    saved.stamp = common::FileStamp{true, bytes.size(), 0, common::stamp_hash(bytes)};
    saved.format = file_format;
    saved.writes_back = true;
    if (codes.size() == levels_.size()) {
        saved.saved_code = std::move(codes);
    } else {
        for (const Level& level : levels_) {
            saved.saved_code.push_back(mazeplot::level_code(level));
        }
    }
    for (const Level& level : levels_) {
        saved.saved_labels.push_back(level.label);
    }
    file_ = std::move(saved);
    // Every level now has the saved code at its place.
    saved_levels_.resize(levels_.size());
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        remember_saved(i);
    }
    emit fileChanged();
}

QString LevelDocument::save_into_changed_file(const WriteBackQuestion& write_back) {
    const QString path = file_.path;
    OpenedFile disk = read_file(path, Warnings::Skipped);
    if (!disk.ok()) {
        return disk.error;
    }
    // A file left without the level blocks it held has no place for the levels changed here,
    // and writing them would replace whatever the other program put there.
    if (disk.levels.empty() || !disk.file.writes_back) {
        const QString what = disk.file.bytes.isEmpty()
                                 ? QStringLiteral("another program emptied it")
                                 : QStringLiteral("another program left no level block in it");
        return common::file_message(
            u"save the level file", path,
            QStringLiteral("%1 since it was opened, so the levels changed here have no place in "
                           "it; nothing was written. Ctrl+Shift+S saves them to another file")
                .arg(what));
    }
    std::vector<Level> merged;
    // For each level of the document, whether it stays, and the level on disk it takes when
    // it was not changed here.
    std::vector<bool> stays(levels_.size(), true);
    std::vector<const Level*> taken(levels_.size(), nullptr);
    QStringList gone;
    std::map<QString, int> seen;
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        const Level& ours = levels_[i];
        const bool changed = !is_saved(i);
        // The level on disk of the label the file held for this one (so that a level renamed
        // here still takes the place of its own block), the second one for a label's second
        // use; none for a level added here, whatever its label.
        const bool known = i < file_.saved_labels.size();
        const QString& label = known ? file_.saved_labels[i] : ours.label;
        const bool held = known && !label.isEmpty();
        const Level* theirs = nullptr;
        if (!known || !label.isEmpty()) {
            for (int k = seen[label]++; const Level& level : disk.levels) {
                if (level.label == label && k-- == 0) {
                    theirs = &level;
                    break;
                }
            }
        }
        if (theirs == nullptr && held) {
            // The other program removed or renamed its block: a level not changed here goes
            // with it, and one changed here is written back only when the user says so.
            if (!changed) {
                stays[i] = false;
                continue;
            }
            gone.append(ours.label);
        }
        const Level& source = theirs != nullptr && !changed ? *theirs : ours;
        Level& level = merged.emplace_back();
        place_field(level.grid, field_of(source.grid));
        level.label = source.label;
        level.as_read = theirs != nullptr && !changed && !theirs->has_errors();
        level.lines = theirs != nullptr ? theirs->lines : LineRange{};
        if (!changed) taken[i] = theirs;
    }
    if (!gone.isEmpty() && write_back && !write_back(write_back_question(path, gone))) {
        return {};
    }
    if (merged.empty()) {
        // Nothing was changed here, and none of the levels is in the file any more: the
        // document shows the levels the file holds now.
        open_file(std::move(disk));
        return {};
    }
    const LevelsWritten written = disk.file.format->write(path, disk.file.bytes, merged);
    if (QString error = write_checked(path, written, disk.file.stamp); !error.isEmpty()) {
        return error;
    }
    // The levels not changed here show what the other program left in them.
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        if (taken[i] != nullptr) {
            place_field(levels_[i].grid, field_of(taken[i]->grid));
        }
    }
    for (std::size_t i = levels_.size(); i-- > 0;) {
        if (!stays[i]) remove_level(i);
    }
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        levels_[i].as_read = merged[i].as_read;
    }
    adopt_written(path, *disk.file.format, written);
    return {};
}

void LevelDocument::remove_level(std::size_t index) {
    const auto at = static_cast<std::ptrdiff_t>(index);
    const auto erase_at = [at](auto& per_level) {
        if (at < std::ssize(per_level)) per_level.erase(per_level.begin() + at);
    };
    erase_at(levels_);
    erase_at(file_.saved_code);
    erase_at(file_.saved_labels);
    erase_at(saved_levels_);
    watch_all();
    const int removed = static_cast<int>(index);
    emit levelRemoved(removed);
    // The current level moves with its place; when it was the one removed, the one after it
    // (or, at the end, the one before) is current.
    if (current_ > removed || current_ >= level_count()) {
        current_ = std::max(0, current_ - 1);
    } else if (current_ != removed) {
        return;
    }
    emit currentLevelChanged(current_);
    emit labelChanged(label());
}

QString LevelDocument::changed_on_disk_question() const {
    const QString shown = common::shown_path(file_.path);
    if (!file_holds_more()) {
        return QStringLiteral(
                   "%1 was changed by another program since it was opened. Replace it with this "
                   "level?")
            .arg(shown);
    }
    const QStringList labels = unsaved_labels();
    return QStringLiteral(
               "%1 was changed by another program since it was opened. Write into it the levels "
               "changed here, each in place of its own block, and keep everything else as the "
               "other program left it?\r\nChanged here: %2.")
        .arg(shown, labels.isEmpty() ? QStringLiteral("none") : listed_labels(labels));
}

QStringList LevelDocument::unsaved_labels() const {
    QStringList labels;
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        if (!is_saved(i)) labels.append(levels_[i].label);
    }
    return labels;
}

bool LevelDocument::file_holds_more() const {
    return levels_.size() != 1 || file_.saved_code.size() != 1 ||
           file_.bytes != QByteArray::fromStdString(file_.saved_code.front());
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
        if (!is_saved(i)) {
            return true;
        }
    }
    return false;
}

std::string LevelDocument::unsaved_code() const {
    std::string code;
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        if (!is_saved(i)) {
            code += mazeplot::level_code(levels_[i]);
        }
    }
    return code;
}

bool LevelDocument::is_saved(std::size_t index) const {
    if (index >= file_.saved_code.size() || index >= levels_.size()) {
        return false;
    }
    if (saved_levels_.size() != levels_.size()) {
        saved_levels_.resize(levels_.size());
    }
    const Level& level = levels_[index];
    const SavedLevel& saved = saved_levels_[index];
    // A level still as it was when last found saved has its saved code; any other is compared
    // by its code.
    if (saved.known && saved.label == level.label &&
        std::memcmp(saved.cells.data(), level.grid.cells().data(), sizeof saved.cells) == 0) {
        return true;
    }
    if (mazeplot::level_code(level) != file_.saved_code[index]) {
        return false;
    }
    remember_saved(index);
    return true;
}

void LevelDocument::remember_saved(std::size_t index) const {
    const Level& level = levels_[index];
    saved_levels_[index] = {true, level.label, level.grid.cells()};
}

}  // namespace mazeplot
