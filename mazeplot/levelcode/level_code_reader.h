// Reading level code back into the field and the level label, one character per step.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "level_grid.h"

namespace mazeplot {

// The label scan comes first; then one pass per layer takes the digits "0" and "1" and passes
// over every other character. Positions are 1-based, as the text box counts. A caller can yield
// between the steps and hand the text in afresh each time.

constexpr std::size_t kLabelLimit = 99;  // no character at this position or later joins a label

struct LabelScan {
    std::string label;     // letter-class and digit-class characters taken; "db" becomes "LEVEL_??"
    std::size_t stop = 1;  // 1-based position where the scan stopped: the layer passes begin here
    bool reached_limit = false;  // the scan stopped at position 99: a longer word would be cut
};

// The label scan over the whole text.
LabelScan read_level_id(std::u16string_view text);

// One layer pass, one character at a time.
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
    // The digits read so far, 0..1160.
    int digits() const { return cell_ - 1; }

  private:
    LevelGrid& grid_;
    Kind kind_;
    int cell_ = 1;
};

// What a load saw of its text, for a caller that warns about a short text or an odd label.
struct LoadReport {
    std::string label;                 // what the level label becomes
    bool label_reached_limit = false;  // the label scan ran to the length limit (position 99)
    int apple_digits = 0;              // digits the apple layer took, 0..1160
    int mine_digits = 0;               // digits the mine layer took, 0..1160
    std::size_t stop = 1;              // 1-based position of the first character not examined
};

// What one step of the reader did.
enum class Examined {
    Nothing,     // no character: the text was exhausted or both layers are whole; the load is over
    PassedOver,  // a character that is no digit: no cell taken
    Zero,        // "0": the cell left as it is
    One,         // "1": the cell set, unless it is the head cell
};

// A whole load, step by step: the label scan, then the apple pass, then the mine pass, which
// begins at the first character that the apple pass did not examine.
class LevelCodeReader {
  public:
    // Starts a load: empties every cell but the head (clear_the_map, unless they are all empty
    // already). `grid` must outlive the reader.
    explicit LevelCodeReader(LevelGrid& grid);

    // The label scan over the text as it now stands; the passes begin where it stopped.
    // Returns the label for the main window's level label.
    const std::string& read_label(std::u16string_view text);
    // Examines the character at the reader's position in the text as it now stands, for the
    // apple layer until that has 1,160 digits, then for the mine layer. Once a step finds the
    // text exhausted or both layers whole it returns Nothing, and so does every later step.
    Examined examine_next(std::u16string_view text);
    // True once a step has returned Nothing.
    bool done() const { return done_; }
    // What the load has seen so far.
    const LoadReport& report() const { return report_; }

  private:
    LayerPass apples_;
    LayerPass mines_;
    LoadReport report_;
    bool done_ = false;
};

// A whole load without yields: clears the field (whatever the text, even an empty one), scans
// the label and reads both layers. Returns what it saw, the label first.
LoadReport load_level_code(LevelGrid& grid, std::u16string_view text);

}  // namespace mazeplot
