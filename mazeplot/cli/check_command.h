// --check: every level block of the files, its counts and its findings in the assembler's form.
#pragma once

#include <QStringList>

namespace mazeplot {

// Prints a line per level block ("FILE:LINE: LABEL: A apples, M mines, S stones"), its errors
// and warnings ("FILE:LINE:COLUMN: error: ..."), and a line per file ("FILE: N levels, N x 290
// bytes"). Returns 1 when any file could not be read or holds an error or a warning, else 0.
int check_files(const QStringList& files);

}  // namespace mazeplot
