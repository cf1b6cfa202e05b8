/*
 * Converts between cell numbers and window pixels; rows count from 1, so row * 16 already clears
 * the status line.
 */
#include "field_geometry.h"

namespace mazeplot {

int cell_left(int index) { return cell_column(index) * kCellSize; }

int cell_top(int index) { return cell_row(index) * kCellSize; }

int cell_at(int x, int y) {
    if (x < 0 || x >= kFieldWidth || y < kFieldTop || y >= kFieldTop + kFieldHeight) {
        return 0;
    }
    return cell_index(y / kCellSize, x / kCellSize);
}

}  // namespace mazeplot
