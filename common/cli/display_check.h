// Whether a program can open its window: a display is named and its X server answers. Without
// one the toolkit aborts with a core dump and advice to reinstall, so the program says what is
// missing instead and ends with 1.
#pragma once

#include <string>
#include <string_view>

namespace common {

// The one-line message (with its line break) why `program` cannot open its window, or empty
// when it can try: a display is named (DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM) and, for an
// X display, its server takes a connection. Loads no library; waits at most a few seconds for a
// display across the network.
std::string display_fault(std::string_view program);

// The same one-line message for a display that is named but that the toolkit could not open
// after all (a name this check cannot read, a server that takes the connection and then drops
// it, a Wayland display that is gone): it names the variable that named the display.
std::string unreachable_display_message(std::string_view program);

}  // namespace common
