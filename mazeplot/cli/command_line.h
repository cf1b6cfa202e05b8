// mazeplot on the command line, with no display: --check, --render, --code, --sheet and
// --update over level files and game sources, through the same readers, writer and drawing as
// the windows.
#pragma once

namespace mazeplot {

// Whether the arguments ask for the command line: anything but none or a single file name,
// which open the editor.
bool wants_command_line(int argc, char* argv[]);

// Runs the command line and returns the exit code: 0 done, 1 input fault, 2 wrong usage.
int run_command_line(int argc, char* argv[]);

}  // namespace mazeplot
