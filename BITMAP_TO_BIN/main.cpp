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
    // A write past the file-size limit then fails with an error that the save reports, instead
    // of ending the program and losing the table shown.
    std::signal(SIGXFSZ, SIG_IGN);
    if (pixdeck::wants_command_line(argc, argv)) return pixdeck::run_command_line(argc, argv);
    if (!display_named()) {
        std::fputs(
            "pixdeck: there is no display to open the window on (DISPLAY and WAYLAND_DISPLAY "
            "are not set). Start it in a desktop session; the command line needs no "
            "display (pixdeck --help).\n",
            stderr);
        return 1;
    }
    return quill::run_windows_module("pixdeck", "pixdeck-windows.so", argc, argv);
}
