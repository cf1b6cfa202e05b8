// Writing the level code of the field, one row line per step.
#pragma once

#include <string>
#include <string_view>

#include "level_grid.h"

namespace mazeplot {

// The level code is the label, the apple layer, an empty line, the mine layer and a closing
// comment line, one bit per cell, a stone set in both layers.

constexpr int kGroupsPerRow = 5;
constexpr int kDigitsPerGroup = 8;
constexpr int kLayerCount = 2;
constexpr int kGenerateSteps = kLayerCount * kRows;  // 58: one progress step per row line
extern const std::string_view kLineBreak;            // CR LF

// "1" when a cell of `cell` kind counts in the layer of `layer` kind (Apple or Mine), else "0".
char layer_digit(Kind cell, Kind layer);
// Row line `row` (1..29) of a layer without its CR LF: TAB, TAB, "DB", TAB and five groups
// of eight digits each followed by "b", separated by ",".
std::string row_line(const LevelGrid& grid, Kind layer, int row);
// The closing line: ";", 73 times "|", CR LF.
std::string closing_line();

// The level code of one field, written step by step: first the label, then one row line per
// step, the apple layer's 29 and then the mine layer's 29.
class LevelCodeWriter {
  public:
    // A code under `label`, which opens the text. No cell is read yet; `grid` must outlive the
    // writer.
    LevelCodeWriter(const LevelGrid& grid, std::string_view label);

    // Row lines still to write: 58 at the start, 0 once the code is whole.
    int lines_left() const { return kGenerateSteps - lines_written_; }
    // Writes the next row line, reading its 40 cells now, with its CR LF and whatever follows
    // it in the code (the empty line after the apple layer, the closing line after the mine
    // layer). Returns what it added, valid until the next call; empty once no line is left.
    std::string_view next_line();
    // The code written so far: the label and every line handed out.
    const std::string& text() const { return text_; }

  private:
    const LevelGrid& grid_;
    std::string text_;
    int lines_written_ = 0;
};

// The whole level code of the field under `label`: the writer run to its end.
std::string level_code(const LevelGrid& grid, std::string_view label);

}  // namespace mazeplot
