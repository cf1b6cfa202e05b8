/*
 * Turns user actions into commands whose undo() and redo() call back into the editor document.
 * Cell steps share StepCommand, which writes a GridStep backward or forward into the current
 * level; the level set's commands address levels by index, which fits only while their stack runs
 * them in order. Pushing a command calls its redo(), so the constructors change nothing in the
 * document.
 */
#include "undo_commands.h"

#include <utility>

namespace mazeplot {

namespace {

// QUndoStack offers a command to mergeWith() only when both ids are equal and not -1; the other
// commands keep the default -1 and never merge.
constexpr int kStrokeId = 1;

}  // namespace

StepCommand::StepCommand(EditorDocument& document, GridStep step, const QString& text)
    : QUndoCommand(text), document_(document), step_(std::move(step)) {}

void StepCommand::undo() { document_.apply(step_, false); }

void StepCommand::redo() { document_.apply(step_, true); }

PressCommand::PressCommand(EditorDocument& document, GridStep step)
    : StepCommand(document, std::move(step), QStringLiteral("Paint a cell")) {}

StrokeCommand::StrokeCommand(EditorDocument& document, GridStep step, unsigned stroke)
    : StepCommand(document, std::move(step), QStringLiteral("Draw with Shift")), stroke_(stroke) {}

int StrokeCommand::id() const { return kStrokeId; }

bool StrokeCommand::mergeWith(const QUndoCommand* other) {
    // The cast holds because only StrokeCommand returns this id.
    const auto* later = static_cast<const StrokeCommand*>(other);
    if (later->stroke_ != stroke_) {
        return false;
    }
    step_.append(later->step());
    // A stroke that turns a cell from Empty to Apple and back to Empty ends with no change; the
    // stack then drops the obsolete command.
    setObsolete(step_.empty());
    return true;
}

ClearCommand::ClearCommand(EditorDocument& document, GridStep step)
    : StepCommand(document, std::move(step), QStringLiteral("Clear")) {}

LoadCommand::LoadCommand(EditorDocument& document, GridStep step)
    : StepCommand(document, std::move(step), QStringLiteral("Load")) {}

// The clean state is read here, before the push runs redo() and overwrites it.
OpenCommand::OpenCommand(EditorDocument& document, GridStep step, DocumentFile before,
                         DocumentFile after, LineRange lines_before, LineRange lines_after)
    : StepCommand(document, std::move(step), QStringLiteral("Open")),
      before_(std::move(before)),
      after_(std::move(after)),
      lines_before_(lines_before),
      lines_after_(lines_after),
      clean_before_(document.current_clean_state()) {}

void OpenCommand::undo() {
    StepCommand::undo();
    document_.show_file(before_, lines_before_);
    document_.set_current_clean_state(clean_before_);
}

void OpenCommand::redo() {
    StepCommand::redo();
    document_.show_file(after_, lines_after_);
    // The level is now as the file holds it: saved, at the place this step leads to (the
    // stack counts the step once this returns).
    document_.set_current_clean_state({document_.undo_stack().index() + 1, document_.label()});
}

PutLevelCommand::PutLevelCommand(EditorDocument& document, int index,
                                 EditorDocument::HeldLevel level)
    : QUndoCommand(QStringLiteral("New level")),
      document_(document),
      index_(index),
      in_on_redo_(true),
      held_(std::move(level)) {}

PutLevelCommand::PutLevelCommand(EditorDocument& document, int index)
    : QUndoCommand(QStringLiteral("Remove level")),
      document_(document),
      index_(index),
      in_on_redo_(false) {}

void PutLevelCommand::redo() { in_on_redo_ ? put_in() : take_out(); }

void PutLevelCommand::undo() { in_on_redo_ ? take_out() : put_in(); }

// Empties held_, so put_in() and take_out() must alternate, as the stack's undo and redo do. The
// level travels with its own undo stack and clean state.
void PutLevelCommand::put_in() { document_.attach_level(index_, std::move(held_)); }

void PutLevelCommand::take_out() { held_ = document_.detach_level(index_); }

RenameLevelCommand::RenameLevelCommand(EditorDocument& document, int index, QString before,
                                       QString after)
    : QUndoCommand(QStringLiteral("Rename level")),
      document_(document),
      index_(index),
      before_(std::move(before)),
      after_(std::move(after)) {}

void RenameLevelCommand::redo() { document_.set_level_label(index_, after_); }

void RenameLevelCommand::undo() { document_.set_level_label(index_, before_); }

MoveLevelCommand::MoveLevelCommand(EditorDocument& document, int from, int to)
    : QUndoCommand(QStringLiteral("Move level")), document_(document), from_(from), to_(to) {}

void MoveLevelCommand::redo() { document_.move_level_now(from_, to_, false); }

// A move from 0 to 2 is undone as a move from 2 to 0.
void MoveLevelCommand::undo() { document_.move_level_now(to_, from_, true); }

}  // namespace mazeplot
