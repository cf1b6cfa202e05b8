// The one way the windows name and place each control they build.
#pragma once

#include <QLatin1String>
#include <QRect>
#include <QWidget>

namespace common {

// Names `control` by its control name, so that tests find it, and puts it at `where` (pixels,
// relative to its parent's client area); returns it.
template <typename Control>
Control* place(Control* control, const char* name, const QRect& where) {
    control->setObjectName(QLatin1String(name));
    control->setGeometry(where);
    return control;
}

}  // namespace common
