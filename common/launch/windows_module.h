// A program's windows kept in a module of their own: the program opens it only when windows are
// wanted, so that its command line starts without loading the window libraries.
#pragma once

namespace common {

// What a windows module exports, under kWindowsMainSymbol: the program's windows run with the
// program's arguments, returning its exit code.
using WindowsMain = int (*)(int argc, char* argv[]);
inline constexpr const char* kWindowsMainSymbol = "quill_windows_main";

// Opens the module `module_file` from the installed module folder beside the running program,
// or from the program's own folder in a build, and runs its windows. When it cannot be opened,
// prints why on standard error, with `program` in front, and returns 1.
int run_windows_module(const char* program, const char* module_file, int argc, char* argv[]);

}  // namespace common

// What a windows module defines: its windows main, exported under kWindowsMainSymbol.
#define QUILL_WINDOWS_MAIN extern "C" __attribute__((visibility("default"))) int quill_windows_main
