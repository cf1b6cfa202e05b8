#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

#include "BITMAP_TO_BIN/cli/command_line.h"
#include "common/cli/display_check.h"
#include "common/launch/windows_module.h"

int main(int argc, char* argv[]) {
    // A write past the file-size limit then fails with an error that the save reports, instead
    // of ending the program and losing the table shown.
    std::signal(SIGXFSZ, SIG_IGN);
    const pixdeck::Arguments arguments(argc, argv);
    const std::optional<pixdeck::WindowStart> start = arguments.window_start();
    if (!start) return pixdeck::run_command_line(argc, argv, arguments);
    // Without a display that answers, the toolkit would abort with a core dump.
    if (const std::string fault = common::display_fault("pixdeck"); !fault.empty()) {
        std::fputs(fault.c_str(), stderr);
        return 1;
    }
    const auto* windows =
        common::open_windows<pixdeck::WindowsModule>("pixdeck", "pixdeck-windows.so");
    return windows == nullptr ? 1 : windows->run(argc, argv, *start);
}
