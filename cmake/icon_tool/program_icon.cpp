/*
 * Builds one QIcon by drawing each size in ICON_TOOL_SIZES separately.
 */
#include "program_icon.h"

#include <QPixmap>

#include "icon_tool.h"

QIcon icon_tool::program_icon() {
    QIcon icon;
    for (const int size : {ICON_TOOL_SIZES}) {
        icon.addPixmap(QPixmap::fromImage(draw_icon(size)));
    }
    return icon;
}
