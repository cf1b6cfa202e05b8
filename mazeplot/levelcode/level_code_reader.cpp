/*
 * Turns level code text into grid cells in one forward walk. A label scan finds the first word and
 * leaves a position behind it; from there each step hands one character to the apple pass until it
 * is full, then to the mine pass. Both passes write to the same grid, so the mine pass sees what
 * the apple pass placed. The label must be read before the first step, or its own digits would
 * count as cells.
 */
#include "level_code_reader.h"

#include "common/asm/asm_syntax.h"

namespace mazeplot {

namespace {

bool in_letter_class(char16_t c) { return common::in_class(c, common::kLoaderLetter); }

bool in_digit_class(char16_t c) { return common::in_class(c, common::kDecimalDigit); }

bool ends_label(char16_t c) { return common::in_class(c, common::kBlank); }

bool is_db(const std::string& label) {
    return label.size() == 2 && (label[0] == 'd' || label[0] == 'D') &&
           (label[1] == 'b' || label[1] == 'B');
}

}  // namespace

LabelScan read_level_id(std::u16string_view text) {
    LabelScan scan;
    std::size_t start = 0;  // 1-based; 0 while no letter-class character is found
    for (std::size_t pos = 1; pos <= text.size(); ++pos) {
        if (in_letter_class(text[pos - 1])) {
            start = pos;
            break;
        }
    }
    // Without a letter the label stays empty and stop stays 1, so digits are read from the very
    // start of the text.
    if (start == 0) {
        return scan;
    }
    std::size_t pos = start;
    // Characters in none of the three classes are dropped without ending the label. A first letter
    // at position 99 or later skips the loop: the label is empty and stop is that letter's
    // position.
    for (; pos <= text.size() && pos < kLabelLimit; ++pos) {
        const char16_t c = text[pos - 1];
        if (ends_label(c)) {
            break;
        }
        if (in_letter_class(c) || in_digit_class(c)) {
            scan.label += static_cast<char>(c);
        }
    }
    scan.stop = pos;
    scan.reached_limit = pos >= kLabelLimit;
    if (is_db(scan.label)) {
        scan.label = "LEVEL_??";
    }
    return scan;
}

LayerPass::LayerPass(LevelGrid& grid, Kind kind) : grid_(grid), kind_(kind) {}

bool LayerPass::wants_more() const { return cell_ < kElementCount; }

void LayerPass::examine(char16_t c) {
    if (!wants_more()) {
        return;
    }
    if (c == u'1') {
        if (cell_ != kHeadCell) {
            // A "1" in both layers gives a stone: the apple pass turns Empty into Apple, then the
            // mine pass finds Apple and places Stone.
            grid_.place_kind(cell_, grid_.cell_kind(cell_) == Kind::Empty ? kind_ : Kind::Stone);
        }
        ++cell_;
    } else if (c == u'0') {
        ++cell_;
    }
}

LevelCodeReader::LevelCodeReader(LevelGrid& grid)
    : apples_(grid, Kind::Apple), mines_(grid, Kind::Mine) {
    // A load started again and again (a click at every yield) finds the field empty already:
    // it is left as it is rather than written cell by cell to the same empty kind.
    for (int i = 1; i <= kCellCount; ++i) {
        if (i != kHeadCell && grid.cell_kind(i) != Kind::Empty) {
            grid.clear_the_map();
            return;
        }
    }
}

const std::string& LevelCodeReader::read_label(std::u16string_view text) {
    LabelScan scan = read_level_id(text);
    report_.label = std::move(scan.label);
    report_.label_reached_limit = scan.reached_limit;
    report_.stop = scan.stop;
    return report_.label;
}

Examined LevelCodeReader::examine_next(std::u16string_view text) {
    LayerPass& pass = apples_.wants_more() ? apples_ : mines_;
    // The text may have shrunk since the last step, so its size is checked before each access.
    // Setting done_ makes the end final, even if longer text comes later.
    if (done_ || report_.stop > text.size() || !pass.wants_more()) {
        done_ = true;
        return Examined::Nothing;
    }
    const char16_t c = text[report_.stop - 1];
    pass.examine(c);
    ++report_.stop;
    report_.apple_digits = apples_.digits();
    report_.mine_digits = mines_.digits();
    if (c == u'1') {
        return Examined::One;
    }
    return c == u'0' ? Examined::Zero : Examined::PassedOver;
}

LoadReport load_level_code(LevelGrid& grid, std::u16string_view text) {
    LevelCodeReader reader(grid);
    reader.read_label(text);
    while (reader.examine_next(text) != Examined::Nothing) {
    }
    return reader.report();
}

}  // namespace mazeplot
