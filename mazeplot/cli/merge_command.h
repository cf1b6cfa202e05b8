// --merge: three versions of a levels file joined level by level and cell by cell, as a merge
// driver of git joins two authors' changes.
#pragma once

#include <QString>

namespace mazeplot {

// Joins the changes that `ours` and `theirs` made to `base` and writes the result to `output`
// (whole or not at all): levels are matched by label, a cell changed on one side takes that
// side's kind, the text outside the level blocks is merged line by line as `git merge-file`
// merges it. A cell both sides changed to different kinds keeps our kind and is named on
// standard error ("FILE:LINE: LABEL: column 5, row 6: apple here, mine there"), as is a level
// deleted on one side and changed on the other, which is kept. Returns 0 when all merged, 1 on
// a conflict or a fault of an input or the output. `name` (git's %P, or empty) is the file the
// three stand for: messages name it, and a map's suffix in it has the three read as maps.
int merge_levels(const QString& base, const QString& ours, const QString& theirs,
                 const QString& output, const QString& name = {});

}  // namespace mazeplot
