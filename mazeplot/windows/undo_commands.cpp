/*
 * Carries out undo and redo by applying a command's grid step to the document backward or forward.
 * Most kinds add only their text; a stroke also merges with its later moves, and an open also
 * swaps the document's file and line range.
 */
#include "undo_commands.h"

#include <utility>

namespace mazeplot {

namespace {

// QUndoStack offers a command for merging only when both ids are equal and not -1. The other
// commands here keep the default -1 and stay separate.
constexpr int kStrokeId = 1;

}  // namespace

StepCommand::StepCommand(LevelDocument& document, GridStep step, const QString& text)
    : QUndoCommand(text), document_(document), step_(std::move(step)) {}

void StepCommand::undo() { document_.apply(step_, false); }

void StepCommand::redo() { document_.apply(step_, true); }

PressCommand::PressCommand(LevelDocument& document, GridStep step)
    : StepCommand(document, std::move(step), QStringLiteral("Paint a cell")) {}

StrokeCommand::StrokeCommand(LevelDocument& document, GridStep step, unsigned stroke)
    : StepCommand(document, std::move(step), QStringLiteral("Draw with Shift")), stroke_(stroke) {}

int StrokeCommand::id() const { return kStrokeId; }

bool StrokeCommand::mergeWith(const QUndoCommand* other) {
    // The cast relies on the equal id, which among these commands only StrokeCommand returns.
    const auto* later = static_cast<const StrokeCommand*>(other);
    if (later->stroke_ != stroke_) {
        return false;
    }
    // The later move was already applied by its own redo() when pushed, so it is only recorded
    // here.
    step_.append(later->step());
    // When the joined step holds nothing, the stack drops the command instead of keeping an undo
    // that does nothing.
    setObsolete(step_.empty());
    return true;
}

ClearCommand::ClearCommand(LevelDocument& document, GridStep step)
    : StepCommand(document, std::move(step), QStringLiteral("Clear")) {}

LoadCommand::LoadCommand(LevelDocument& document, GridStep step)
    : StepCommand(document, std::move(step), QStringLiteral("Load")) {}

OpenCommand::OpenCommand(LevelDocument& document, GridStep step, DocumentFile before,
                         DocumentFile after, LineRange lines_before, LineRange lines_after)
    : StepCommand(document, std::move(step), QStringLiteral("Open")),
      before_(std::move(before)),
      after_(std::move(after)),
      lines_before_(lines_before),
      lines_after_(lines_after) {}

void OpenCommand::undo() {
    StepCommand::undo();
    document_.level().lines = lines_before_;
    document_.set_file(before_);
}

void OpenCommand::redo() {
    StepCommand::redo();
    document_.level().lines = lines_after_;
    document_.set_file(after_);
}

}  // namespace mazeplot
