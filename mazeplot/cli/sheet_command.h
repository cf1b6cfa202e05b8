// --sheet: every level of the files drawn on one picture.
#pragma once

#include <QString>
#include <QStringList>

namespace mazeplot {

// Draws every level of `files`, in order, on one picture written to `output` (a .png, or "-").
// Returns 0 when it was written, 1 when a file could not be read or the picture not written.
int draw_sheet(const QStringList& files, const QString& output);

}  // namespace mazeplot
