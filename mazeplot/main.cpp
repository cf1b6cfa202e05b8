#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "command_line.h"
#include "launch/windows_module.h"

namespace {

// Whether the environment names a display for the window: without one the toolkit aborts with a
// core dump and advice to reinstall, so the program says what is missing instead.
bool display_named() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    // A write past the file-size limit then fails and is reported instead of ending the editor.
    std::signal(SIGXFSZ, SIG_IGN);
    if (mazeplot::wants_command_line(argc, argv)) {
        return mazeplot::run_command_line(argc, argv);
    }
    if (!display_named()) {
        std::fputs(
            "mazeplot: there is no display to open the window on (DISPLAY and WAYLAND_DISPLAY "
            "are not set). Start it in a desktop session; the command line needs no "
            "display (mazeplot --help).\n",
            stderr);
        return 1;
    }
    return quill::run_windows_module("mazeplot", "mazeplot-windows.so", argc, argv);
}
