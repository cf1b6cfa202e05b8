#include "common/launch/windows_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>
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

int run_windows_module(const char* program, const char* module_file, int argc, char* argv[]) {
    const std::string folder = program_folder();
    // Installed, the module lives in the package's module folder; in a build, beside the program.
    const std::string places[] = {folder + QUILL_MODULE_DIR_FROM_BINDIR "/" + module_file,
                                  folder + module_file};
    std::string why;
    for (const std::string& place : places) {
        if (access(place.c_str(), F_OK) != 0) continue;
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            why = dlerror();
            break;
        }
        auto* windows_main = reinterpret_cast<WindowsMain>(dlsym(module, kWindowsMainSymbol));
        if (windows_main == nullptr) {
            why = place + " holds no windows";
            break;
        }
        // The module stays loaded until the process ends: its objects may outlive the call.
        return windows_main(argc, argv);
    }
    if (why.empty())
        why = std::string(module_file) + " is neither in " + places[0] + " nor in " + folder;
    std::fprintf(stderr,
                 "%s: cannot open the windows: %s. Reinstall the program; its command line works "
                 "without them (%s --help).\n",
                 program, why.c_str(), program);
    return 1;
}

}  // namespace common
