/*
 * Builds level code by appending to one string that starts as the label. Each step derives its
 * layer and row from the count of lines written, reads that row from the grid and adds the
 * separators due after it. Changes to the grid between steps therefore show only in rows not yet
 * written.
 */
#include "level_code_writer.h"

namespace mazeplot {

const std::string_view kLineBreak = "\r\n";

namespace {

constexpr std::string_view kRowLead = "\t\tDB\t";
constexpr int kClosingBars = 73;
// 5 for the lead, 40 digits, 5 "b", 4 commas and 2 for CR LF.
constexpr std::size_t kRowLineLength = 56;  // with its CR LF
constexpr std::size_t kCodeLength = 3326;   // without the label

}  // namespace

char layer_digit(Kind cell, Kind layer) {
    return (cell == layer || cell == Kind::Stone) ? '1' : '0';
}

std::string row_line(const LevelGrid& grid, Kind layer, int row) {
    std::string line(kRowLead);
    line.reserve(kRowLineLength);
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

LevelCodeWriter::LevelCodeWriter(const LevelGrid& grid, std::string_view label)
    : grid_(grid), text_(label) {
    text_.reserve(label.size() + kCodeLength);
}

std::string_view LevelCodeWriter::next_line() {
    if (lines_left() == 0) {
        return {};
    }
    const std::size_t start = text_.size();
    const Kind layer = lines_written_ < kRows ? Kind::Apple : Kind::Mine;
    // Count 28 gives apple row 29, count 29 gives mine row 1.
    const int row = lines_written_ % kRows + 1;
    ++lines_written_;
    text_ += row_line(grid_, layer, row);
    text_ += kLineBreak;
    if (row == kRows) {
        text_ += layer == Kind::Apple ? std::string(kLineBreak) : closing_line();
    }
    // An offset is kept because appending may move the string's buffer.
    return std::string_view(text_).substr(start);
}

std::string level_code(const LevelGrid& grid, std::string_view label) {
    LevelCodeWriter writer(grid, label);
    while (writer.lines_left() > 0) {
        writer.next_line();
    }
    return writer.text();
}

}  // namespace mazeplot
