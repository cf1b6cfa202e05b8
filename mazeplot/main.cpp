#include <csignal>
#include <cstdio>
#include <string>

#include "common/cli/display_check.h"
#include "common/launch/windows_module.h"
#include "mazeplot/cli/command_line.h"

int main(int argc, char* argv[]) {
    // A write past the file-size limit then fails and is reported instead of ending the editor.
    std::signal(SIGXFSZ, SIG_IGN);
    if (mazeplot::wants_command_line(argc, argv)) {
        return mazeplot::run_command_line(argc, argv);
    }
    // Without a display that answers, the toolkit would abort with a core dump.
    if (const std::string fault = common::display_fault("mazeplot"); !fault.empty()) {
        std::fputs(fault.c_str(), stderr);
        return 1;
    }
    const auto* windows =
        common::open_windows<common::WindowsModule>("mazeplot", "mazeplot-windows.so");
    return windows == nullptr ? 1 : windows->run(argc, argv);
}
