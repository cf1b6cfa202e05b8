// The editor's undo commands, one class per kind of user action, acting on the editor document.
#pragma once

#include <QString>
#include <QUndoCommand>

#include "editor_document.h"
#include "grid_step.h"

namespace mazeplot {

// The kinds of a level's steps: a press, a Shift stroke, Clear answered Yes, a load in the load
// window and a level file opened. Each holds the cells it changes (and the label, and for an
// open the file) from before to after: redo() writes the new state, also when it is pushed, and
// undo() the old one.

class StepCommand : public QUndoCommand {
  public:
    StepCommand(EditorDocument& document, GridStep step, const QString& text);

    void undo() override;
    void redo() override;

    const GridStep& step() const { return step_; }

  protected:
    EditorDocument& document_;
    GridStep step_;
};

// One press on a cell that painted or erased it.
class PressCommand : public StepCommand {
  public:
    PressCommand(EditorDocument& document, GridStep step);
};

// The cells painted by the Shift moves of one stroke; each move's command merges into the
// stroke's command while the stroke lasts.
class StrokeCommand : public StepCommand {
  public:
    // `stroke` numbers the stroke: only moves of the same stroke merge.
    StrokeCommand(EditorDocument& document, GridStep step, unsigned stroke);

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

  private:
    unsigned stroke_;
};

// Clear answered Yes.
class ClearCommand : public StepCommand {
  public:
    ClearCommand(EditorDocument& document, GridStep step);
};

// A load in the load window, completed or stopped: the cells and the level label together.
class LoadCommand : public StepCommand {
  public:
    LoadCommand(EditorDocument& document, GridStep step);
};

// A level file opened: the cells, the label, the document's file and where the level stands in
// it, so that undoing the open makes the file before it current again (or none), with the level
// as saved or unsaved as it was before the open.
class OpenCommand : public StepCommand {
  public:
    OpenCommand(EditorDocument& document, GridStep step, DocumentFile before, DocumentFile after,
                LineRange lines_before, LineRange lines_after);

    void undo() override;
    void redo() override;

  private:
    DocumentFile before_;
    DocumentFile after_;
    LineRange lines_before_;
    LineRange lines_after_;
    EditorDocument::CleanState clean_before_;
};

// The steps of the file's stack: a level added or taken out, renamed or moved.

// A level put in at `index` (a new one), or level `index` taken out; the step holds the level
// while it is out, and undone does the other.
class PutLevelCommand : public QUndoCommand {
  public:
    // Puts `level` in at `index`.
    PutLevelCommand(EditorDocument& document, int index, EditorDocument::HeldLevel level);
    // Takes level `index` out.
    PutLevelCommand(EditorDocument& document, int index);

    void undo() override;
    void redo() override;

  private:
    void put_in();
    void take_out();

    EditorDocument& document_;
    int index_;
    bool in_on_redo_;
    EditorDocument::HeldLevel held_;
};

class RenameLevelCommand : public QUndoCommand {
  public:
    RenameLevelCommand(EditorDocument& document, int index, QString before, QString after);

    void undo() override;
    void redo() override;

  private:
    EditorDocument& document_;
    int index_;
    QString before_;
    QString after_;
};

class MoveLevelCommand : public QUndoCommand {
  public:
    MoveLevelCommand(EditorDocument& document, int from, int to);

    void undo() override;
    void redo() override;

  private:
    EditorDocument& document_;
    int from_;
    int to_;
};

}  // namespace mazeplot
