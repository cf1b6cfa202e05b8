// A program's icon drawing, which the shared icon tool writes out at each size asked for.
#pragma once

#include <QImage>

namespace icon_tool {

// The program's icon drawn at size x size pixels; a null image when it has no drawing of that
// size.
QImage draw_icon(int size);

}  // namespace icon_tool
