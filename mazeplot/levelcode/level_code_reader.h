// Reading level code back: the label scan, then one pass per layer over the digits "0" and
// "1", passing over every other character. Positions are 1-based, as the text box counts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "level_grid.h"

namespace mazeplot {

constexpr std::size_t kLabelLimit = 99;  // no character at this position or later joins a label

struct LabelScan {
    std::string label;     // letter-class and digit-class characters taken; "db" becomes "LEVEL_??"
    std::size_t stop = 1;  // 1-based position where the scan stopped: the layer passes begin here
};

// The label scan over the whole text.
LabelScan read_level_id(std::u16string_view text);

// One layer pass, driven one character at a time so that the caller can yield between steps
// and read the text afresh each time.
class LayerPass {
  public:
    // Starts at cell 1. `kind` is Apple or Mine: the kind that a "1" gives an empty cell.
    LayerPass(LevelGrid& grid, Kind kind);
    // False once 1,160 digits have been read; examine then changes nothing.
    bool wants_more() const;
    // Examines one character: "1" sets the current cell (an empty one to the pass's kind, any
    // other but the head to a stone) and moves on, "0" moves on, anything else is passed over.
    void examine(char16_t c);
    // The cell the next digit goes to.
    int cell() const { return cell_; }

  private:
    LevelGrid& grid_;
    Kind kind_;
    int cell_ = 1;
};

// A whole layer pass without yields from `load_pos` on; returns the first position not
// examined, at most the text's length + 1 (or `load_pos` when that is already past the text).
std::size_t read_layer(LevelGrid& grid, Kind kind, std::u16string_view text, std::size_t load_pos);

// A whole load without yields: clears the field (whatever the text, even an empty one), scans
// the label and reads both layers. Returns the label.
std::string load_level_code(LevelGrid& grid, std::u16string_view text);

}  // namespace mazeplot
