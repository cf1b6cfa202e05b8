// The editor's undo commands, one class per kind of user action.
#pragma once

#include <QString>
#include <QUndoCommand>

#include "grid_step.h"
#include "level_grid.h"

class QLineEdit;

namespace mazeplot {

// The kinds: a press, a Shift stroke, Clear answered Yes and a load (from the load window or a
// level file).

// A step that has already happened when it is pushed: the first redo, which QUndoStack runs on
// push, leaves the field alone; later ones write the new kinds again, undo the old ones.
class GridStepCommand : public QUndoCommand {
  public:
    GridStepCommand(LevelGrid& grid, GridStep step, const QString& text);

    void undo() override;
    void redo() override;

    const GridStep& step() const { return step_; }

  protected:
    LevelGrid& grid_;
    GridStep step_;

  private:
    bool pushed_ = false;
};

// One press on a cell that painted or erased it.
class PressCommand : public GridStepCommand {
  public:
    PressCommand(LevelGrid& grid, GridStep step);
};

// The cells painted by the Shift moves of one stroke; each move's command merges into the
// stroke's command while the stroke lasts.
class StrokeCommand : public GridStepCommand {
  public:
    // `stroke` numbers the stroke: only moves of the same stroke merge.
    StrokeCommand(LevelGrid& grid, GridStep step, unsigned stroke);

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

  private:
    unsigned stroke_;
};

// Clear answered Yes.
class ClearCommand : public GridStepCommand {
  public:
    ClearCommand(LevelGrid& grid, GridStep step);
};

// A load, completed or stopped, or a level file opened: the cells and the level label together.
class LoadCommand : public GridStepCommand {
  public:
    // `level_id` is the main window's txtLEVEL_ID, which undo and redo set to the step's label.
    LoadCommand(LevelGrid& grid, GridStep step, QLineEdit& level_id);

    void undo() override;
    void redo() override;

  private:
    void show_label(bool undone);

    QLineEdit& level_id_;
};

}  // namespace mazeplot
