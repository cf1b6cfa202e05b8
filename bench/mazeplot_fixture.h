// A painted field for the editor's benchmarks: every kind present, no group of eight digits
// uniform, so the level code is neither all zeros nor all ones.
#pragma once

#include "level_grid.h"

namespace bench {

void paint_mixed_field(mazeplot::LevelGrid& grid);

}  // namespace bench
