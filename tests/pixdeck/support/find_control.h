// The control a window test drives, found by its objectName.
#pragma once

#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace pixdeck::testing {

// The child of window named `name`; a missing control ends the test program, naming it.
template <typename Control>
Control* control(QWidget& window, const char* name) {
    Control* found = window.findChild<Control*>(QString::fromLatin1(name));
    if (!found) qFatal("no control %s", name);
    return found;
}

}  // namespace pixdeck::testing
