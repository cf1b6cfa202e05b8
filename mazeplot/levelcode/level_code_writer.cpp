#include "level_code_writer.h"

namespace mazeplot {

const std::string_view kLineBreak = "\r\n";

namespace {

constexpr std::string_view kRowLead = "\t\tDB\t";
constexpr int kClosingBars = 73;

}  // namespace

char layer_digit(Kind cell, Kind layer) {
    return (cell == layer || cell == Kind::Stone) ? '1' : '0';
}

std::string row_line(const LevelGrid& grid, Kind layer, int row) {
    std::string line(kRowLead);
    int cell = cell_index(row, 0);
    for (int group = 1; group <= kGroupsPerRow; ++group) {
        for (int digit = 0; digit < kDigitsPerGroup; ++digit) {
            line += layer_digit(grid.cell_kind(cell), layer);
            ++cell;
        }
        line += 'b';
        if (group != kGroupsPerRow) {
            line += ',';
        }
    }
    return line;
}

std::string closing_line() {
    std::string line(";");
    line.append(kClosingBars, '|');
    line += kLineBreak;
    return line;
}

std::string level_code(const LevelGrid& grid, std::string_view label) {
    std::string code(label);
    const Kind layers[kLayerCount] = {Kind::Apple, Kind::Mine};
    for (int l = 0; l < kLayerCount; ++l) {
        if (l > 0) {
            code += kLineBreak;
        }
        for (int row = 1; row <= kRows; ++row) {
            code += row_line(grid, layers[l], row);
            code += kLineBreak;
        }
    }
    code += closing_line();
    return code;
}

}  // namespace mazeplot
