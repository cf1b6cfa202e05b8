// pixdeck with its window linked in rather than opened from pixdeck-windows.so: the other side
// of what the module saves the command line and costs the window's start.
#include <optional>

#include "BITMAP_TO_BIN/cli/command_line.h"

extern "C" const pixdeck::WindowsModule* quill_module_entry();

int main(int argc, char* argv[]) {
    const pixdeck::Arguments arguments(argc, argv);
    const std::optional<pixdeck::WindowStart> start = arguments.window_start();
    if (!start) return pixdeck::run_command_line(argc, argv, arguments);
    return quill_module_entry()->run(argc, argv, *start);
}
