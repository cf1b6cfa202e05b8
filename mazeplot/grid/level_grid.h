// The level field: 1,160 cells of 40 columns by 29 rows around the fixed head cell,
// and the rules by which the user's tools change them.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>

namespace mazeplot {

constexpr int kColumns = 40;
constexpr int kRows = 29;
constexpr int kCellCount = kColumns * kRows;   // 1160
constexpr int kElementCount = kCellCount + 1;  // cell numbers 1..1160; element 0 is no cell
constexpr int kHeadCell = 441;                 // row 12, column 0

// What a cell holds. The user-visible words are given by kind_text.
enum class Kind { Empty, Apple, Mine, Stone, Head };

// The tool that the user has chosen, or None when no option button is chosen.
enum class Tool { None, Apple, Mine, Stone, Delete };

// "", "apple", "mine", "stone" or "head": the word the status line shows.
std::string_view kind_text(Kind kind);
// "tile", "apple", "mine", "stone" or "head": the key of the picture a cell of this kind shows.
std::string_view picture_key(Kind kind);

// Cell number for row 1..29 and column 0..39: (row - 1) * 40 + column + 1.
int cell_index(int row, int column);
// Row 1..29 of cell 1..1160.
int cell_row(int index);
// Column 0..39 of cell 1..1160.
int cell_column(int index);

// The text of the message that refuses any change to the head cell (lines joined by CR LF).
extern const std::string_view kHeadRefusal;

// What set_cell answers: the head cell refuses every change, and the caller shows the refusal.
enum class Painted { Done, Refused };

// What set_cell does to a cell: its answer, and the kind it writes (none when it refuses or no
// tool is chosen).
struct Paint {
    Painted answer = Painted::Done;
    std::optional<Kind> kind;
};

class LevelGrid {
  public:
    using CellChanged = std::function<void(int index, Kind before, Kind after)>;

    // Builds the field: every cell empty but the head cell.
    LevelGrid();

    // Tells `listener` every cell whose kind is written from now on: its number, the kind it
    // held and the kind written (the same one when a cell is set again to what it holds).
    void set_cell_changed(CellChanged listener);

    // The painting rule for one cell: refuses the head cell and changes nothing; else erases
    // when `erase` is set or `tool` is Delete, else paints `tool`; Tool::None changes nothing.
    Painted set_cell(int index, bool erase, Tool tool);
    // What set_cell(index, erase, tool) would do, without doing it.
    Paint paint_of(int index, bool erase, Tool tool) const;
    // Empties every cell but the head cell.
    void clear_the_map();
    // The kind of cell 1..1160; Empty for a number that is no cell.
    Kind cell_kind(int index) const;
    // The kind of every cell, indexed by cell number; element 0 is no cell.
    const std::array<Kind, kElementCount>& cells() const { return cells_; }
    // Gives a cell a kind without the painting rules and announces it; callers never pass the
    // head cell. A number that is no cell changes nothing (likewise for set_cell).
    void place_kind(int index, Kind kind);

    // The same cells without the listener: a field to try an action on.
    LevelGrid cells_only() const;

  private:
    void write(int index, Kind kind);

    CellChanged changed_;
    std::array<Kind, kElementCount> cells_{};
};

}  // namespace mazeplot
