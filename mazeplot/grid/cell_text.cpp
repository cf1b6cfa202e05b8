/*
 * Renders fields as text through one shared row writer, so the plain field and the side-by-side
 * comparison show a row alike.
 */
#include "cell_text.h"

namespace mazeplot {

char cell_char(Kind kind) {
    switch (kind) {
        case Kind::Empty:
            return '.';
        case Kind::Apple:
            return 'a';
        case Kind::Mine:
            return 'm';
        case Kind::Stone:
            return '#';
        case Kind::Head:
            return '@';
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // about a kind left out.
    return '?';
}

namespace {

// `row` counts from 1 but columns from 0, as cell_index expects: row 1, column 0 is cell 1.
std::string row_text(const Cells& cells, int row) {
    std::string text;
    text.reserve(kColumns);
    for (int column = 0; column < kColumns; ++column) {
        text += cell_char(cells[static_cast<std::size_t>(cell_index(row, column))]);
    }
    return text;
}

}  // namespace

std::string field_text(const Cells& cells) {
    std::string text;
    text.reserve(static_cast<std::size_t>(kRows * (kColumns + 1)));
    for (int row = 1; row <= kRows; ++row) {
        text += row_text(cells, row);
        text += '\n';
    }
    return text;
}

std::string fields_side_by_side(const Cells& left, const Cells& right) {
    std::string text;
    for (int row = 1; row <= kRows; ++row) {
        text += row_text(left, row) + "   " + row_text(right, row) + '\n';
        std::string marks;
        bool marked = false;
        for (int column = 0; column < kColumns; ++column) {
            const auto index = static_cast<std::size_t>(cell_index(row, column));
            const bool differs = left[index] != right[index];
            marks += differs ? '^' : ' ';
            marked = marked || differs;
        }
        if (marked) {
            while (!marks.empty() && marks.back() == ' ') marks.pop_back();
            // The 40 + 3 blanks put the marks under the right-hand field: a difference in column 5
            // alone gives 48 blanks, then '^'.
            text += std::string(kColumns + 3, ' ') + marks + '\n';
        }
    }
    return text;
}

}  // namespace mazeplot
