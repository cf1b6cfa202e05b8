// The editor document: the levels being edited with their undo steps, whether work is unsaved,
// the current level, the changes to the set of levels, and the unsaved work kept on disk.
#pragma once

#include <QObject>
#include <QString>
#include <QUndoGroup>
#include <QUndoStack>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grid_step.h"
#include "kept_levels.h"
#include "level_document.h"

namespace mazeplot {

class StepCommand;

// Owns the level document and makes its changes undo steps: one undo stack per level (the
// current level's active in the group), and the file's own stack for the changes to the set of
// levels. The label as typed keeps the Level ID box's own undo, and a file of several levels
// opened starts every stack afresh. A level is unsaved when its stack stands elsewhere than where
// it stood at the last save or open, or its label differs from the label then. The windows show it
// and turn input into its operations; it hands out no level to change.
class EditorDocument : public QObject {
    Q_OBJECT

  public:
    // An empty level under the label "LEVEL_", held by no file. Kept levels and the recovery
    // copy go to `state_folder`; those that earlier editors left in `earlier_folder` still count
    // (see KeptLevels).
    explicit EditorDocument(const QString& state_folder, const QString& earlier_folder = {});
    ~EditorDocument() override;
    EditorDocument(const EditorDocument&) = delete;
    EditorDocument& operator=(const EditorDocument&) = delete;

    // The levels as they stand, read only.
    const LevelDocument& levels_document() const { return document_; }
    int level_count() const { return document_.level_count(); }
    int current_level() const { return document_.current_level(); }
    const Level& level() const { return document_.level(); }
    const std::vector<Level>& levels() const { return document_.levels(); }
    const LevelGrid& grid() const { return document_.grid(); }
    const QString& label() const { return document_.label(); }
    const DocumentFile& file() const { return document_.file(); }
    // The level code of the current level, as "Generate the Code" writes it.
    std::string level_code() const { return document_.level_code(); }

    // The undo stacks of every level, the current level's active.
    QUndoGroup& undo_group() { return group_; }
    // The current level's undo steps.
    QUndoStack& undo_stack();
    // The steps that add, remove, rename and move levels since the file was last read, saved
    // or changed by an open.
    QUndoStack& file_stack() { return file_stack_; }
    // Puts `command` on the current level's stack, which applies it; a command that changes
    // nothing is dropped.
    void push(StepCommand* command);
    // The current level's undo and redo; nothing while a load is being recorded.
    void undo();
    void redo();

    // Runs `load` (the load window on the current level) with every cell and the label it
    // writes gathered into one undo step, which it then pushes.
    void load(const std::function<void(LevelDocument&)>& load);
    // Whether a load is being gathered into a step.
    bool is_recording() const { return recorder_.is_open(); }

    // Makes level `index` the one being edited; nothing for a number that is no level.
    void set_current_level(int index);
    // The label as the Level ID box edits it, with undo steps of the box's own.
    void set_label(const QString& label);
    // An empty level after the current one under the next free label of the current label's
    // pattern, made current: a step of the file's stack.
    void add_level();
    // Takes level `index` out (never the last one left): a step of the file's stack.
    void remove_level(int index);
    // Sets the label of level `index`: a step of the file's stack.
    void rename_level(int index, const QString& label);
    // Moves level `from` to the place `to` and makes it current: a step of the file's stack.
    void move_level(int from, int to);
    // Puts `levels` (at least one) in the place of the document's, the first current, each with
    // a new undo stack, saved as they are; no undo step.
    void replace_levels(std::vector<Level> levels);

    // What an open did.
    struct Opened {
        // Empty, or why nothing was opened.
        QString error;
        // Whether the file's levels, or its one level, are now the ones shown.
        bool levels_shown = false;
    };
    // Opens the level file at `path`: its one level into the current one as one undo step
    // (undone, the file before is current again), or a file of several levels in place of the
    // document's, after the unsaved ones were kept; a file of no level becomes the current file
    // with the levels as they are.
    Opened open_file(const QString& path);
    // Writes the levels into `path` and makes it the current file, every level saved; an empty
    // text or a message naming the file and the cause, nothing changed then. A level that the
    // file holds, removed or moved here, cannot be written into that file yet: such a save is
    // refused (a new file takes the levels as they stand).
    QString save(const QString& path);
    // Writes the levels changed here into the file as another program left it, asking through
    // `write_back` about those whose blocks it no longer holds; as save(). Answered No, nothing
    // is written and every level stays as unsaved as it was.
    QString save_into_changed_file(const LevelDocument::WriteBackQuestion& write_back = {});
    // What a save asks before it writes into the file that another program changed.
    QString changed_on_disk_question() const { return document_.changed_on_disk_question(); }
    LevelDocument::InPlace save_in_place() const { return document_.save_in_place(); }
    bool file_holds_more() const { return document_.file_holds_more(); }

    // Whether level `index` is as the last save or open left it.
    bool is_level_saved(int index) const;
    // Whether some level, or the set of levels, changed since the last save or open.
    bool has_unsaved_work() const;
    // The level code of every unsaved level, one block after the other in the file's order.
    std::string unsaved_code() const;

    // Where the level is kept at the end when it has unsaved work.
    QString last_level_file() const { return kept_.last_level_file(); }
    // Where the recovery copy of unsaved work is written while the editor runs.
    QString recovery_file() const { return recovery_.path(); }
    // At the end: keeps the unsaved work as a kept level and removes the recovery copy. An
    // empty text, or the message of the failed write, the recovery copy then up to date.
    QString keep_unsaved_work();
    // Removes the recovery copy and writes no more, keeping nothing: for an editor that goes
    // without the program's end.
    void remove_recovery_copy() { recovery_.finish(); }

    // Where a level's undo stack stood when it was last saved or opened, and its label then.
    struct CleanState {
        int index = 0;
        QString label;
    };
    // Used by the undo commands: writes a step into the current level.
    void apply(const GridStep& step, bool forward);
    // Used by the open's command: the file and where the current level stands in it.
    void show_file(const DocumentFile& file, LineRange lines);
    CleanState current_clean_state() const;
    void set_current_clean_state(CleanState state);
    // A level taken out with its undo steps, held by the step that took it out.
    struct HeldLevel {
        LevelDocument::DetachedLevel level;
        std::unique_ptr<QUndoStack> stack;
        CleanState clean;
    };
    // Used by the level set's commands.
    HeldLevel detach_level(int index);
    void attach_level(int index, HeldLevel level);
    void set_level_label(int index, const QString& label) {
        document_.set_level_label(index, label);
    }
    // `undone` when the move puts back one made before.
    void move_level_now(int from, int to, bool undone);

  signals:
    // The level being edited is now level `index`: its field and label are the ones to show.
    void currentLevelChanged(int index);
    void levelsReplaced();
    void levelAdded(int index);
    void levelRemoved(int index);
    void levelMoved(int from, int to);
    // A cell's kind was written (`before` and `after` may be equal).
    void cellChanged(int index, mazeplot::Kind before, mazeplot::Kind after);
    void labelChanged(const QString& label);
    void fileChanged();
    // A cell, a label or the set of levels changed.
    void contentChanged();

  private:
    // A level's undo steps and where they stood at the last save or open.
    struct LevelUndo {
        std::unique_ptr<QUndoStack> stack;
        CleanState clean;
    };
    LevelUndo new_level_undo(CleanState clean);
    void make_undo_stacks();
    // Every level as it stands is saved.
    void mark_saved();

    KeptLevels kept_;
    // Declared before the stacks whose commands act on it, so that it goes last.
    LevelDocument document_;
    StepRecorder recorder_;
    QUndoGroup group_;
    QUndoStack file_stack_;
    std::vector<LevelUndo> undo_;
    // The steps of the level that last left the document, for the step that took it out.
    LevelUndo removed_;
    // How many steps on the file's stack took out a level the file holds, or moved a level: a
    // save into that file cannot write them.
    int unwritten_changes_ = 0;
    // The refusal of a save into the document's own file while such steps stand, else empty.
    QString unwritable_changes(const QString& path) const;
    RecoveryCopy recovery_;
};

}  // namespace mazeplot
