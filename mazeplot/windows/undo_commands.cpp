#include "undo_commands.h"

#include <QLineEdit>
#include <utility>

namespace mazeplot {

namespace {

constexpr int kStrokeId = 1;

}  // namespace

GridStepCommand::GridStepCommand(LevelGrid& grid, GridStep step, const QString& text)
    : QUndoCommand(text), grid_(grid), step_(std::move(step)) {}

void GridStepCommand::undo() { step_.undo(grid_); }

void GridStepCommand::redo() {
    if (!pushed_) {
        pushed_ = true;
        return;
    }
    step_.redo(grid_);
}

PressCommand::PressCommand(LevelGrid& grid, GridStep step)
    : GridStepCommand(grid, std::move(step), QStringLiteral("Paint a cell")) {}

StrokeCommand::StrokeCommand(LevelGrid& grid, GridStep step, unsigned stroke)
    : GridStepCommand(grid, std::move(step), QStringLiteral("Draw with Shift")), stroke_(stroke) {}

int StrokeCommand::id() const { return kStrokeId; }

bool StrokeCommand::mergeWith(const QUndoCommand* other) {
    const auto* later = static_cast<const StrokeCommand*>(other);
    if (later->stroke_ != stroke_) {
        return false;
    }
    step_.append(later->step());
    setObsolete(step_.empty());
    return true;
}

ClearCommand::ClearCommand(LevelGrid& grid, GridStep step)
    : GridStepCommand(grid, std::move(step), QStringLiteral("Clear")) {}

LoadCommand::LoadCommand(LevelGrid& grid, GridStep step, QLineEdit& level_id)
    : GridStepCommand(grid, std::move(step), QStringLiteral("Load")), level_id_(level_id) {}

void LoadCommand::undo() {
    GridStepCommand::undo();
    show_label(true);
}

void LoadCommand::redo() {
    GridStepCommand::redo();
    show_label(false);
}

void LoadCommand::show_label(bool undone) {
    if (const auto& label = step_.label()) {
        const QString text = QString::fromStdString(undone ? label->before : label->after);
        if (level_id_.text() != text) {
            level_id_.setText(text);
        }
    }
}

}  // namespace mazeplot
