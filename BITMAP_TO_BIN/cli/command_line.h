// pixdeck on the command line, with no display: pictures to DB lines and DB lines back to a
// picture, through the same table file, picture reading and converter as the window.
#pragma once

#include <QString>
#include <optional>

#include "common/cli/option_table.h"

namespace pixdeck {

// The files the window starts with: a picture to take and a table file to work on, each
// empty when not named.
struct WindowStart {
    QString picture;
    QString table;
};

// The program's arguments, read once: for the window or for the command line.
class Arguments {
  public:
    // Reads main()'s `argc` and `argv`, each argument from its bytes.
    Arguments(int argc, char* argv[]);

    // What the window starts with when the arguments ask for the window: none at all, a
    // picture, "--table FILE", or both; nothing when they ask for the command line.
    std::optional<WindowStart> window_start() const;

    const common::OptionsRead& options() const { return options_; }

  private:
    common::OptionsRead options_;
};

// What the windows module pixdeck-windows.so hands out: the window run with the program's
// arguments on what Arguments::window_start found in them, returning the program's exit code.
struct WindowsModule {
    int (*run)(int argc, char* argv[], const WindowStart& start);
};

// Runs the command line that `arguments`, read from `argc` and `argv`, ask for and returns the
// exit code: 0 done, 1 input fault, 2 wrong usage.
int run_command_line(int argc, char* argv[], const Arguments& arguments);

}  // namespace pixdeck
