#include "common/launch/windows_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace common {

namespace {

// The folder of the running program, with a closing slash; empty when it cannot be told.
std::string program_folder() {
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
    std::string folder(path.data(), static_cast<std::size_t>(length));
    return folder.substr(0, folder.rfind('/') + 1);
}

}  // namespace

void* module_symbol(const char* module_file, const char* symbol, std::string& why) {
    const std::string folder = program_folder();
    // Installed, a module lives in the package's module folder; in a build, beside the program.
    const std::string places[] = {folder + QUILL_MODULE_DIR_FROM_BINDIR "/" + module_file,
                                  folder + module_file};
    for (const std::string& place : places) {
        if (access(place.c_str(), F_OK) != 0) continue;
        // The module stays loaded until the process ends: what it made may outlive the call.
        void* module = dlopen(place.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (module == nullptr) {
            why = dlerror();
            return nullptr;
        }
        void* found = dlsym(module, symbol);
        if (found == nullptr) why = place + " holds no " + symbol;
        return found;
    }
    why = std::string(module_file) + " is neither in " + places[0] + " nor in " + folder;
    return nullptr;
}

void print_module_fault(const char* program, const char* what, const std::string& why,
                        const std::string& advice) {
    std::fprintf(stderr, "%s: cannot open %s: %s. Reinstall the program%s.\n", program, what,
                 why.c_str(), advice.c_str());
}

int run_windows_module(const char* program, const char* module_file, int argc, char* argv[]) {
    std::string why;
    auto* windows_main =
        reinterpret_cast<WindowsMain>(module_symbol(module_file, kWindowsMainSymbol, why));
    if (windows_main == nullptr) {
        print_module_fault(
            program, "the windows", why,
            std::string("; its command line works without them (") + program + " --help)");
        return 1;
    }
    return windows_main(argc, argv);
}

}  // namespace common
