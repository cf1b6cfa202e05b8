// The converter's heavy case, shared by its core and window benchmarks: a full table of 32,767
// rows in which the 256 colours of the picture are the last rows, so that a lookup that scans
// from row 0 would pay for every row before them.
#pragma once

#include <vector>

#include "colour_table.h"
#include "db_lines.h"

namespace bench {

// 256 distinct colours, one a pixel.
pixdeck::PicturePixels heavy_picture();
// kMaxRows rows: codes no pixel has, then one row for each colour of heavy_picture().
std::vector<pixdeck::TableRow> heavy_table_rows();

}  // namespace bench
