// --diff: two versions of a level compared cell by cell, as a picture or as text.
#pragma once

#include <QString>
#include <optional>

namespace mazeplot {

// Compares the levels of `old_file` and `new_file`. With an `output`, draws the level labelled
// `level` (or each file's first) as the field shows it in the new file, every cell that differs
// from the old one framed. Without one, prints each level's rows of cells of both files side by
// side, the changed cells marked under them: the level `level`, the one level of each file, or
// else every level, paired by label. Returns 0 when the levels are the same, 1 when they differ
// or a file could not be read or the output not written.
int diff_levels(const QString& old_file, const QString& new_file,
                const std::optional<QString>& level, const std::optional<QString>& output);

}  // namespace mazeplot
