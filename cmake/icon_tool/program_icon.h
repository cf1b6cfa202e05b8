// The program's icon for its windows, drawn as its installed hicolor icons are.
#pragma once

#include <QIcon>

namespace icon_tool {

// The drawing at every size the program installs, so the window manager and the task bar pick
// a sharp one and the program shows its own icon wherever it runs from.
QIcon program_icon();

}  // namespace icon_tool
