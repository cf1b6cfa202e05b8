/*
 * Holds the field's cells and applies the painting rules to them. paint_of decides what a tool
 * would do without touching the field, and set_cell carries that decision out, so a preview and
 * the real action agree. Painting and direct placing both end in write, the one place where the
 * listener is told.
 */
#include "level_grid.h"

#include <utility>

namespace mazeplot {

namespace {

bool is_cell(int index) { return index >= 1 && index <= kCellCount; }

}  // namespace

const std::string_view kHeadRefusal =
    "Leave me alone!\r\n"
    "It's not legal (to the best of my knowledge) to set something over the head, sorry.\r\n"
    "Try putting something over yourself! :)";

std::string_view kind_text(Kind kind) {
    switch (kind) {
        case Kind::Apple:
            return "apple";
        case Kind::Mine:
            return "mine";
        case Kind::Stone:
            return "stone";
        case Kind::Head:
            return "head";
        case Kind::Empty:
            break;
    }
    return "";
}

std::string_view picture_key(Kind kind) {
    return kind == Kind::Empty ? std::string_view("tile") : kind_text(kind);
}

// Row 12, column 0 gives 11 * 40 + 0 + 1 = 441, the head cell.
int cell_index(int row, int column) { return (row - 1) * kColumns + column + 1; }

int cell_row(int index) { return (index - 1) / kColumns + 1; }

int cell_column(int index) { return (index - 1) % kColumns; }

LevelGrid::LevelGrid() {
    cells_.fill(Kind::Empty);
    cells_[kHeadCell] = Kind::Head;
}

// Copies the cells into a newly built grid, so writes to the copy are not announced to this grid's
// listener.
LevelGrid LevelGrid::cells_only() const {
    LevelGrid copy;
    copy.cells_ = cells_;
    return copy;
}

void LevelGrid::set_cell_changed(CellChanged listener) { changed_ = std::move(listener); }

Paint LevelGrid::paint_of(int index, bool erase, Tool tool) const {
    if (!is_cell(index)) {
        return {};
    }
    // Tested before the tool, so the head cell refuses even when no tool is chosen.
    if (cells_[index] == Kind::Head) {
        return {Painted::Refused, std::nullopt};
    }
    if (erase || tool == Tool::Delete) {
        return {Painted::Done, Kind::Empty};
    }
    switch (tool) {
        case Tool::Apple:
            return {Painted::Done, Kind::Apple};
        case Tool::Mine:
            return {Painted::Done, Kind::Mine};
        case Tool::Stone:
            return {Painted::Done, Kind::Stone};
        case Tool::None:
        case Tool::Delete:
            break;
    }
    return {};
}

Painted LevelGrid::set_cell(int index, bool erase, Tool tool) {
    const Paint paint = paint_of(index, erase, tool);
    // With no tool chosen or a number that is no cell, the answer is Done but there is no kind, so
    // nothing is written or announced.
    if (paint.kind) {
        write(index, *paint.kind);
    }
    return paint.answer;
}

void LevelGrid::clear_the_map() {
    const int last = kCellCount;  // taken once, before the walk
    for (int i = 1; i <= last; ++i) {
        if (i != kHeadCell) {
            set_cell(i, true, Tool::None);
        }
    }
}

Kind LevelGrid::cell_kind(int index) const { return is_cell(index) ? cells_[index] : Kind::Empty; }

void LevelGrid::place_kind(int index, Kind kind) {
    if (is_cell(index)) {
        write(index, kind);
    }
}

void LevelGrid::write(int index, Kind kind) {
    const Kind before = cells_[index];
    // Stored before the listener is called, so a listener that reads the grid finds the new kind.
    cells_[index] = kind;
    if (changed_) {
        changed_(index, before, kind);
    }
}

}  // namespace mazeplot
