/*
 * Builds a sans-serif font from a point size, which may be a fraction such as 7.5.
 */
#include "fonts.h"

namespace mazeplot {

QFont sans_serif(qreal points, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace mazeplot
