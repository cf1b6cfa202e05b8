/*
 * Keeps the changes of a user action as a step that can be written to a grid in either direction.
 * While open, the recorder merges announced writes into one entry per cell, and its outermost
 * close turns them into a step; step_between gets one by comparing two fields.
 */
#include "grid_step.h"

#include <algorithm>
#include <utility>

namespace mazeplot {

namespace {

void drop_unchanged(std::vector<CellChange>& changes) {
    std::erase_if(changes, [](const CellChange& c) { return c.before == c.after; });
}

}  // namespace

GridStep::GridStep(std::vector<CellChange> changes) : changes_(std::move(changes)) {
    drop_unchanged(changes_);
}

void GridStep::append(const GridStep& later) {
    for (const CellChange& change : later.changes_) {
        const auto same_cell =
            std::find_if(changes_.begin(), changes_.end(),
                         [&](const CellChange& c) { return c.index == change.index; });
        if (same_cell == changes_.end()) {
            changes_.push_back(change);
        } else {
            same_cell->after = change.after;
        }
    }
    drop_unchanged(changes_);
    if (later.label_) {
        // The oldest `before` is kept: "A" to "B" followed by "B" to "C" becomes "A" to "C".
        set_label(label_ ? label_->before : later.label_->before, later.label_->after);
    }
}

void GridStep::set_label(std::string before, std::string after) {
    label_ = LabelChange{std::move(before), std::move(after)};
}

bool GridStep::empty() const {
    return changes_.empty() && (!label_ || label_->before == label_->after);
}

// Writes cells only; a label change has to be put back by the caller from label(). Each cell
// stands in the step once, so the order of the writes does not matter.
void GridStep::undo(LevelGrid& grid) const {
    for (const CellChange& change : changes_) {
        grid.place_kind(change.index, change.before);
    }
}

void GridStep::redo(LevelGrid& grid) const {
    for (const CellChange& change : changes_) {
        grid.place_kind(change.index, change.after);
    }
}

GridStep step_between(const LevelGrid& before, const LevelGrid& after) {
    std::vector<CellChange> changes;
    for (int index = 1; index <= kCellCount; ++index) {
        const Kind old_kind = before.cell_kind(index);
        const Kind new_kind = after.cell_kind(index);
        if (old_kind != new_kind) {
            changes.push_back({index, old_kind, new_kind});
        }
    }
    return GridStep(std::move(changes));
}

StepRecorder::StepRecorder() { slot_.fill(0); }

void StepRecorder::open() { ++depth_; }

void StepRecorder::note(int index, Kind before, Kind after) {
    if (depth_ == 0 || before == after || index < 1 || index > kCellCount) {
        return;
    }
    // A slot of 3 means changes_[2]. A cell that returns to its first kind keeps its entry here
    // and is dropped when close builds the step.
    int& slot = slot_[index];
    if (slot == 0) {
        changes_.push_back({index, before, after});
        slot = static_cast<int>(changes_.size());
    } else {
        changes_[slot - 1].after = after;
    }
}

GridStep StepRecorder::close() {
    // The test for 0 comes first, so a close without an open cannot take the depth below zero.
    if (depth_ == 0 || --depth_ > 0) {
        return {};
    }
    // Only the slots in use are reset, which has to happen before changes_ is handed over.
    for (const CellChange& change : changes_) {
        slot_[change.index] = 0;
    }
    return GridStep(std::exchange(changes_, {}));
}

}  // namespace mazeplot
