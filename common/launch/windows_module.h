// Parts of a program kept in modules of their own, found beside the program and opened only when
// they are wanted: its windows, so that its command line starts without the window libraries,
// and a command line's picture commands, so that its text commands start on Qt Core alone.
#pragma once

#include <string>

namespace common {

// What a windows module exports, under kWindowsMainSymbol: the program's windows run with the
// program's arguments, returning its exit code.
using WindowsMain = int (*)(int argc, char* argv[]);
inline constexpr const char* kWindowsMainSymbol = "quill_windows_main";

// The symbol `symbol` of the module `module_file`, opened once from the installed module folder
// beside the running program, or from the program's own folder in a build; null with the reason
// in `why` when the module or the symbol cannot be found.
void* module_symbol(const char* module_file, const char* symbol, std::string& why);

// Prints, with `program` in front, that `what` cannot be opened, why, and that reinstalling
// mends it, with `advice` after that when it is not empty.
void print_module_fault(const char* program, const char* what, const std::string& why,
                        const std::string& advice = {});

// Opens the windows module `module_file` and runs its windows. When it cannot be opened, prints
// why on standard error, with `program` in front, and returns 1.
int run_windows_module(const char* program, const char* module_file, int argc, char* argv[]);

}  // namespace common

// What a module defines for each symbol it exports.
#define QUILL_MODULE_EXPORT extern "C" __attribute__((visibility("default")))
// What a windows module defines: its windows main, exported under kWindowsMainSymbol.
#define QUILL_WINDOWS_MAIN QUILL_MODULE_EXPORT int quill_windows_main
