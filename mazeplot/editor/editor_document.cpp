#include "editor_document.h"

#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <utility>

#include "common/files/file_name.h"
#include "source_format.h"
#include "undo_commands.h"

namespace mazeplot {

EditorDocument::EditorDocument(const QString& state_folder, const QString& earlier_folder)
    : kept_(state_folder, earlier_folder), recovery_(kept_.recovery_file(), [this] {
          std::string code = unsaved_code();
          return code.empty() ? std::nullopt : std::optional(std::move(code));
      }) {
    make_undo_stacks();
    connect(&document_, &LevelDocument::cellChanged, this,
            [this](int index, Kind before, Kind after) {
                recorder_.note(index, before, after);
                emit cellChanged(index, before, after);
            });
    connect(&document_, &LevelDocument::labelChanged, this, &EditorDocument::labelChanged);
    connect(&document_, &LevelDocument::levelsReplaced, this, [this] {
        make_undo_stacks();
        emit levelsReplaced();
    });
    // The level stacks follow the levels before the windows hear of the change.
    connect(&document_, &LevelDocument::currentLevelChanged, this, [this](int index) {
        if (index < std::ssize(undo_)) {
            group_.setActiveStack(undo_[static_cast<std::size_t>(index)].stack.get());
        }
        emit currentLevelChanged(index);
    });
    connect(&document_, &LevelDocument::levelAdded, this, &EditorDocument::levelAdded);
    // A level that leaves the document (taken out here, or gone from its file at a save) takes
    // its stack with it.
    connect(&document_, &LevelDocument::levelRemoved, this, [this](int index) {
        removed_ = std::move(undo_[static_cast<std::size_t>(index)]);
        undo_.erase(undo_.begin() + index);
        group_.removeStack(removed_.stack.get());
        emit levelRemoved(index);
    });
    connect(&document_, &LevelDocument::levelMoved, this, &EditorDocument::levelMoved);
    connect(&document_, &LevelDocument::fileChanged, this, [this] {
        // The steps of the set of levels hold levels as the file before held them: taken out
        // and put back they would name blocks of another text.
        file_stack_.clear();
        unwritten_changes_ = 0;
        recovery_.changed();
        emit fileChanged();
    });
    connect(&document_, &LevelDocument::contentChanged, this, [this] {
        recovery_.changed();
        emit contentChanged();
    });
}

EditorDocument::~EditorDocument() = default;

EditorDocument::LevelUndo EditorDocument::new_level_undo(CleanState clean) {
    LevelUndo undo{std::make_unique<QUndoStack>(), std::move(clean)};
    group_.addStack(undo.stack.get());
    return undo;
}

void EditorDocument::make_undo_stacks() {
    undo_.clear();
    file_stack_.clear();
    unwritten_changes_ = 0;
    for (const Level& level : document_.levels()) {
        undo_.push_back(new_level_undo({0, level.label}));
    }
    group_.setActiveStack(undo_[static_cast<std::size_t>(current_level())].stack.get());
}

QUndoStack& EditorDocument::undo_stack() {
    return *undo_[static_cast<std::size_t>(current_level())].stack;
}

void EditorDocument::push(StepCommand* command) {
    if (command->step().empty()) {
        delete command;
        return;
    }
    LevelUndo& undo = undo_[static_cast<std::size_t>(current_level())];
    // The push drops the steps above the stack's place, and with them a saved state among them.
    if (undo.clean.index > undo.stack->index()) {
        undo.clean.index = -1;
    }
    undo.stack->push(command);
}

void EditorDocument::undo() {
    if (!recorder_.is_open()) {
        undo_stack().undo();
    }
}

void EditorDocument::redo() {
    if (!recorder_.is_open()) {
        undo_stack().redo();
    }
}

void EditorDocument::load(const std::function<void(LevelDocument&)>& load) {
    const std::string label_before = label().toStdString();
    recorder_.open();
    load(document_);
    GridStep step = recorder_.close();
    step.set_label(label_before, label().toStdString());
    push(new LoadCommand(*this, std::move(step)));
}

void EditorDocument::set_current_level(int index) { document_.set_current_level(index); }

void EditorDocument::set_label(const QString& label) { document_.set_label(label); }

void EditorDocument::add_level() {
    std::vector<QString> taken;
    for (const Level& level : levels()) {
        taken.push_back(level.label);
    }
    HeldLevel added;
    added.level.level.label = next_free_label(label(), taken);
    added.level.level.lines = {1, 0};
    added.stack = std::make_unique<QUndoStack>();
    // No file holds the new level yet, so no place of its stack is saved.
    added.clean = {-1, {}};
    file_stack_.push(new PutLevelCommand(*this, current_level() + 1, std::move(added)));
}

void EditorDocument::remove_level(int index) {
    if (index < 0 || index >= level_count() || level_count() == 1) {
        return;
    }
    file_stack_.push(new PutLevelCommand(*this, index));
}

void EditorDocument::rename_level(int index, const QString& label) {
    if (index < 0 || index >= level_count()) {
        return;
    }
    const QString& before = levels()[static_cast<std::size_t>(index)].label;
    if (before == label) {
        return;
    }
    file_stack_.push(new RenameLevelCommand(*this, index, before, label));
}

void EditorDocument::move_level(int from, int to) {
    if (from < 0 || from >= level_count() || to < 0 || to >= level_count() || from == to) {
        return;
    }
    file_stack_.push(new MoveLevelCommand(*this, from, to));
}

void EditorDocument::replace_levels(std::vector<Level> levels) {
    document_.replace_levels(std::move(levels));
}

EditorDocument::HeldLevel EditorDocument::detach_level(int index) {
    HeldLevel held;
    if (index < 0 || index >= level_count() || level_count() == 1) {
        return held;
    }
    held.level = document_.take_level(index);
    if (held.level.held) {
        ++unwritten_changes_;
    }
    held.stack = std::move(removed_.stack);
    held.clean = std::move(removed_.clean);
    return held;
}

void EditorDocument::attach_level(int index, HeldLevel level) {
    if (level.level.held) {
        --unwritten_changes_;
    }
    LevelUndo undo{std::move(level.stack), std::move(level.clean)};
    if (!undo.stack) {
        undo.stack = std::make_unique<QUndoStack>();
    }
    group_.addStack(undo.stack.get());
    undo_.insert(undo_.begin() + std::clamp(index, 0, level_count()), std::move(undo));
    document_.insert_level(index, std::move(level.level));
}

void EditorDocument::move_level_now(int from, int to, bool undone) {
    if (from < 0 || from >= level_count() || to < 0 || to >= level_count() || from == to) {
        return;
    }
    unwritten_changes_ += undone ? -1 : 1;
    const auto begin = undo_.begin();
    if (from < to) {
        std::rotate(begin + from, begin + from + 1, begin + to + 1);
    } else {
        std::rotate(begin + to, begin + from, begin + from + 1);
    }
    document_.move_level(from, to);
}

EditorDocument::Opened EditorDocument::open_file(const QString& path) {
    // The editor tells of a level's errors; the warnings (where Load would read the text
    // otherwise) are for --check, and finding them reads every block a second time.
    OpenedFile opened = LevelDocument::read_file(path, Warnings::Skipped);
    if (!opened.ok()) {
        return {opened.error, false};
    }
    if (opened.levels.empty()) {
        // As Load does with an empty box: the field and the label stay, and no step is added.
        document_.set_file_holding_no_level(std::move(opened.file));
        return {};
    }
    if (opened.levels.size() > 1 || level_count() > 1) {
        // Every level of the file in place of the document's, each with undo steps of its own
        // from here on. That is no undo step, so the levels it replaces with unsaved work are
        // kept first, as at an end; when they cannot be kept, nothing is opened.
        if (const std::string unsaved = unsaved_code(); !unsaved.empty()) {
            if (QString error = kept_.keep(unsaved); !error.isEmpty()) {
                return {error, false};
            }
        }
        document_.open_file(std::move(opened));
        return {{}, true};
    }
    const Level& read = opened.levels.front();
    GridStep step = step_between(grid(), read.grid);
    step.set_label(label().toStdString(), read.label.toStdString());
    document_.set_diagnostics(read.diagnostics);
    LevelUndo& undo = undo_[static_cast<std::size_t>(current_level())];
    // The open drops the steps above the stack's place, and with them a saved state among them.
    if (undo.clean.index > undo.stack->index()) {
        undo.clean.index = -1;
    }
    // A step even when the field already holds the file's level: undoing it gives back the
    // file before, so that Ctrl+S never writes an undone field over this file.
    undo.stack->push(new OpenCommand(*this, std::move(step), file(), std::move(opened.file),
                                     level().lines, read.lines));
    return {{}, true};
}

QString EditorDocument::unwritable_changes(const QString& path) const {
    if (unwritten_changes_ == 0 || QFileInfo(path).absoluteFilePath() != file().path) {
        return {};
    }
    return common::file_message(u"save the level file", path,
                                QStringLiteral("a level it holds was removed or moved here, "
                                               "which a save cannot write into it yet; undo "
                                               "that, or save the levels as a new file"));
}

QString EditorDocument::save(const QString& path) {
    if (QString refused = unwritable_changes(path); !refused.isEmpty()) {
        return refused;
    }
    if (QString error = document_.save(path); !error.isEmpty()) {
        return error;
    }
    mark_saved();
    return {};
}

QString EditorDocument::save_into_changed_file(const LevelDocument::WriteBackQuestion& write_back) {
    if (QString refused = unwritable_changes(file().path); !refused.isEmpty()) {
        return refused;
    }
    bool declined = false;
    const int levels_before = level_count();
    QString error = document_.save_into_changed_file([&](const QString& question) {
        declined = write_back && !write_back(question);
        return !declined;
    });
    if (level_count() != levels_before) {
        // Levels whose blocks another program removed left the document: the steps of the set
        // of levels no longer name the places they were made for.
        file_stack_.clear();
        removed_ = {};
    }
    if (!error.isEmpty()) {
        return error;
    }
    if (!declined) {
        mark_saved();
    }
    return {};
}

void EditorDocument::mark_saved() {
    for (std::size_t i = 0; i < undo_.size(); ++i) {
        undo_[i].stack->setClean();
        undo_[i].clean = {undo_[i].stack->index(), levels()[i].label};
    }
    file_stack_.setClean();
    // Saved work needs no recovery copy.
    recovery_.update_now();
}

bool EditorDocument::is_level_saved(int index) const {
    if (index < 0 || index >= std::ssize(undo_)) {
        return false;
    }
    const LevelUndo& undo = undo_[static_cast<std::size_t>(index)];
    return undo.clean.index == undo.stack->index() &&
           undo.clean.label == levels()[static_cast<std::size_t>(index)].label;
}

bool EditorDocument::has_unsaved_work() const {
    if (!file_stack_.isClean()) {
        return true;
    }
    for (int i = 0; i < level_count(); ++i) {
        if (!is_level_saved(i)) {
            return true;
        }
    }
    return false;
}

std::string EditorDocument::unsaved_code() const {
    std::string code;
    for (int i = 0; i < level_count(); ++i) {
        if (!is_level_saved(i)) {
            code += mazeplot::level_code(levels()[static_cast<std::size_t>(i)]);
        }
    }
    return code;
}

QString EditorDocument::keep_unsaved_work() {
    const std::string code = unsaved_code();
    if (code.empty()) {
        recovery_.finish();
        return {};
    }
    if (QString error = kept_.keep(code); !error.isEmpty()) {
        // The recovery copy then stays, brought up to date.
        recovery_.update_now();
        return error;
    }
    recovery_.finish();
    return {};
}

void EditorDocument::apply(const GridStep& step, bool forward) { document_.apply(step, forward); }

void EditorDocument::show_file(const DocumentFile& file, LineRange lines) {
    document_.set_lines(lines);
    document_.set_file(file);
}

EditorDocument::CleanState EditorDocument::current_clean_state() const {
    return undo_[static_cast<std::size_t>(current_level())].clean;
}

void EditorDocument::set_current_clean_state(CleanState state) {
    undo_[static_cast<std::size_t>(current_level())].clean = std::move(state);
}

}  // namespace mazeplot
