#include "common/launch/windows_module.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

// Reads exactly `size` bytes at `offset`.
bool read_at(int fd, void* into, std::size_t size, std::uint64_t offset) {
    return pread(fd, into, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
}

// The file closed when the scope ends.
struct OpenFile {
    int fd;
    ~OpenFile() {
        if (fd >= 0) close(fd);
    }
};

}  // namespace

namespace for_tests {

std::string cut_short(const std::string& path) {
    const OpenFile file{open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    struct stat status {};
    if (file.fd < 0 || fstat(file.fd, &status) != 0) return {};
    if (!S_ISREG(status.st_mode)) return path + " is no regular file";
    const auto size = static_cast<std::uint64_t>(status.st_size);
    const auto cut = [&](std::uint64_t needed) {
        return path + " is cut short (" + std::to_string(size) + " of at least " +
               std::to_string(needed) + " bytes)";
    };
    ElfW(Ehdr) header{};
    unsigned char magic[SELFMAG] = {};
    if (!read_at(file.fd, magic, SELFMAG, 0) || std::memcmp(magic, ELFMAG, SELFMAG) != 0) return {};
    if (!read_at(file.fd, &header, sizeof header, 0)) return cut(sizeof header);
    // Another class or layout than this program's is the loader's to refuse.
    if (header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) ||
        header.e_phentsize != sizeof(ElfW(Phdr))) {
        return {};
    }
    std::uint64_t needed = sizeof header;
    const std::uint64_t program_headers_end =
        std::uint64_t{header.e_phoff} + std::uint64_t{header.e_phnum} * header.e_phentsize;
    if (program_headers_end > size) return cut(program_headers_end);
    needed = std::max(needed, program_headers_end);
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) segment{};
        if (!read_at(file.fd, &segment, sizeof segment,
                     header.e_phoff + std::uint64_t{i} * sizeof segment)) {
            return cut(program_headers_end);
        }
        if (segment.p_type == PT_LOAD) {
            needed = std::max(needed, std::uint64_t{segment.p_offset} + segment.p_filesz);
        }
    }
    // The section table stands last in a linked object: a cut copy loses it first.
    if (header.e_shoff != 0) {
        needed = std::max(needed, std::uint64_t{header.e_shoff} +
                                      std::uint64_t{header.e_shnum} * header.e_shentsize);
    }
    return needed > size ? cut(needed) : std::string();
}

}  // namespace for_tests

const void* module_interface(const char* module_file, std::string& why) {
    const std::string folder = program_folder();
    // Installed, a module lives in the package's module folder; in a build, beside the program.
    const std::string places[] = {folder + QUILL_MODULE_DIR_FROM_BINDIR "/" + module_file,
                                  folder + module_file};
    for (const std::string& place : places) {
        if (access(place.c_str(), F_OK) != 0) continue;
        why = for_tests::cut_short(place);
        if (!why.empty()) return nullptr;
        // The module stays loaded until the process ends: what it made may outlive the call.
        void* module = dlopen(place.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (module == nullptr) {
            why = dlerror();
            return nullptr;
        }
        using Entry = const void* (*)();
        auto* entry = reinterpret_cast<Entry>(dlsym(module, kModuleEntrySymbol));
        if (entry == nullptr) {
            why = place + " holds no " + kModuleEntrySymbol;
            return nullptr;
        }
        return entry();
    }
    why = std::string(module_file) + " is neither in " + places[0] + " nor in " + folder;
    return nullptr;
}

void print_module_fault(const char* program, const char* what, const std::string& why,
                        const std::string& advice) {
    std::fprintf(stderr, "%s: cannot open %s: %s. Reinstall the program%s.\n", program, what,
                 why.c_str(), advice.c_str());
}

void print_windows_fault(const char* program, const std::string& why) {
    print_module_fault(
        program, "the windows", why,
        std::string("; its command line works without them (") + program + " --help)");
}

}  // namespace common
