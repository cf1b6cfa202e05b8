// pixdeck on the command line, with no display: pictures to DB lines and DB lines back to a
// picture, through the same table file, picture reading and converter as the window.
#pragma once

namespace pixdeck {

// Whether the arguments ask for the command line: any argument at all; none opens the window.
bool wants_command_line(int argc, char* argv[]);

// Runs the command line and returns the exit code: 0 done, 1 input fault, 2 wrong usage.
int run_command_line(int argc, char* argv[]);

}  // namespace pixdeck
