// The editor's undo commands, one class per kind of user action, acting on the level document.
#pragma once

#include <QString>
#include <QUndoCommand>

#include "grid_step.h"
#include "level_document.h"

namespace mazeplot {

// The kinds: a press, a Shift stroke, Clear answered Yes, a load in the load window and a level
// file opened. Each holds the cells it changes (and the label, and for an open the file) from
// before to after: redo() writes the new state, also when it is pushed, and undo() the old one.

class StepCommand : public QUndoCommand {
  public:
    StepCommand(LevelDocument& document, GridStep step, const QString& text);

    void undo() override;
    void redo() override;

    const GridStep& step() const { return step_; }

  protected:
    LevelDocument& document_;
    GridStep step_;
};

// One press on a cell that painted or erased it.
class PressCommand : public StepCommand {
  public:
    PressCommand(LevelDocument& document, GridStep step);
};

// The cells painted by the Shift moves of one stroke; each move's command merges into the
// stroke's command while the stroke lasts.
class StrokeCommand : public StepCommand {
  public:
    // `stroke` numbers the stroke: only moves of the same stroke merge.
    StrokeCommand(LevelDocument& document, GridStep step, unsigned stroke);

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

  private:
    unsigned stroke_;
};

// Clear answered Yes.
class ClearCommand : public StepCommand {
  public:
    ClearCommand(LevelDocument& document, GridStep step);
};

// A load in the load window, completed or stopped: the cells and the level label together.
class LoadCommand : public StepCommand {
  public:
    LoadCommand(LevelDocument& document, GridStep step);
};

// A level file opened: the cells, the label, the document's file and where the level stands in
// it, so that undoing the open makes the file before it current again (or none).
class OpenCommand : public StepCommand {
  public:
    OpenCommand(LevelDocument& document, GridStep step, DocumentFile before, DocumentFile after,
                LineRange lines_before, LineRange lines_after);

    void undo() override;
    void redo() override;

  private:
    DocumentFile before_;
    DocumentFile after_;
    LineRange lines_before_;
    LineRange lines_after_;
};

}  // namespace mazeplot
