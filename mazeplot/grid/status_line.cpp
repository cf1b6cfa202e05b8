/*
 * Formats a cell's place, number and kind as one line, padding the numbers on the left so the text
 * keeps its width; a longer number is not cut.
 */
#include "status_line.h"

#include "level_grid.h"

namespace mazeplot {

std::string addB(int num, int MinLen) {
    std::string text = std::to_string(num);
    while (static_cast<int>(text.size()) < MinLen) {
        text.insert(text.begin(), ' ');
    }
    return text;
}

std::string status_line(int index, std::string_view kind) {
    std::string line = "x: " + addB(cell_column(index), 2);
    line += "  y: " + addB(cell_row(index), 2);
    line += "      VB ID: " + addB(index, 3);
    line += "   tag: ";
    line += kind;
    return line;
}

}  // namespace mazeplot
