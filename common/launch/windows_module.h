// Parts of a program kept in modules of their own, found beside the program and opened only when
// they are wanted: its windows, so that its command line starts without the window libraries,
// and a command line's pictures, so that its text commands start on Qt Core alone. A module
// exports one symbol, its entry, which hands out the module's interface: a struct of functions
// declared once, beside the program that calls them.
#pragma once

#include <string>

namespace common {

// The one symbol a module exports: a function that returns its interface.
inline constexpr const char* kModuleEntrySymbol = "quill_module_entry";

// The interface of a windows module: the program's windows run with the program's arguments.
struct WindowsModule {
    // Runs the windows and returns the program's exit code.
    int (*run)(int argc, char* argv[]);
};

// The interface that the entry of the module `module_file` hands out, the module opened once
// from the installed module folder beside the running program, or from the program's own folder
// in a build; null with the reason in `why` when the module is missing, cut short, or holds no
// entry.
const void* module_interface(const char* module_file, std::string& why);

// module_interface as the `Interface` struct the module was built with.
template <class Interface>
const Interface* open_module(const char* module_file, std::string& why) {
    return static_cast<const Interface*>(module_interface(module_file, why));
}

// Prints, with `program` in front, that `what` cannot be opened, why, and that reinstalling
// mends it, with `advice` after that when it is not empty.
void print_module_fault(const char* program, const char* what, const std::string& why,
                        const std::string& advice = {});

// Prints, with `program` in front, that its windows cannot be opened, why, and that its command
// line works without them.
void print_windows_fault(const char* program, const std::string& why);

// The interface of the windows module `module_file`; null after printing why it cannot be
// opened, with `program` in front.
template <class Interface>
const Interface* open_windows(const char* program, const char* module_file) {
    std::string why;
    const Interface* windows = open_module<Interface>(module_file, why);
    if (windows == nullptr) print_windows_fault(program, why);
    return windows;
}

namespace for_tests {

// Why the shared object at `path` would map pages past the end of its file (a cut copy, which
// the loader would read into a SIGBUS), or empty when its headers, the segments it loads and its
// section table lie within the file; empty too for what is no ELF file, which the loader refuses
// itself.
std::string cut_short(const std::string& path);

}  // namespace for_tests

}  // namespace common

// Defines a module's entry, which returns its interface, `Interface`; the only symbol the module
// exports (add_program_module hides every other).
#define QUILL_MODULE_ENTRY(Interface) \
    extern "C" __attribute__((visibility("default"))) const Interface* quill_module_entry()
