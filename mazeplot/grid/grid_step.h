// Undo steps of the field, and the recorder that gathers them from the grid's writes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "level_grid.h"

namespace mazeplot {

// A step holds the cells that one user action changed, each as (cell, old kind, new kind), and
// the label when the action set it; it is written back either way through the grid.

struct CellChange {
    int index = 0;
    Kind before = Kind::Empty;
    Kind after = Kind::Empty;

    friend bool operator==(const CellChange&, const CellChange&) = default;
};

struct LabelChange {
    std::string before;
    std::string after;
};

class GridStep {
  public:
    GridStep() = default;
    // The net changes of one action: each cell once, none that ends as it began.
    explicit GridStep(std::vector<CellChange> changes);

    // Adds a later step of the same action: a cell in both keeps this step's old kind and takes
    // the later new kind, and drops out when the two are equal.
    void append(const GridStep& later);
    // Records that the action also changed the level label.
    void set_label(std::string before, std::string after);

    // No cell changed and the label, if any, is as it was.
    bool empty() const;
    const std::vector<CellChange>& changes() const { return changes_; }
    // The label change, when the action set the label.
    const std::optional<LabelChange>& label() const { return label_; }

    // Writes every cell's old kind back with place_kind.
    void undo(LevelGrid& grid) const;
    // Writes every cell's new kind again with place_kind.
    void redo(LevelGrid& grid) const;

  private:
    std::vector<CellChange> changes_;
    std::optional<LabelChange> label_;
};

// The step that takes the field `before` to the field `after`: every cell whose kind differs.
GridStep step_between(const LevelGrid& before, const LevelGrid& after);

// Gathers the step of one action from the grid's write announcements while it is open. An open
// inside an open action (a handler entered again during a yield) joins the outer step.
class StepRecorder {
  public:
    StepRecorder();

    // Starts an action, or joins the one already open.
    void open();
    bool is_open() const { return depth_ > 0; }
    // One announced write; ignored while no action is open and when the kind stays the same.
    void note(int index, Kind before, Kind after);
    // Ends the action: the outermost close gives its net changes, an inner one an empty step.
    GridStep close();

  private:
    int depth_ = 0;
    std::vector<CellChange> changes_;
    // Position + 1 of each cell's entry in changes_, 0 for none: merging stays linear.
    std::array<int, kElementCount> slot_{};
};

}  // namespace mazeplot
