// The editor's fonts: "MS Sans Serif" where it exists, else the nearest sans-serif face.
#pragma once

#include <QFont>

namespace mazeplot {

// "MS Sans Serif", or the nearest sans-serif face, at `points` points, bold when asked.
QFont sans_serif(qreal points, bool bold = false);

}  // namespace mazeplot
