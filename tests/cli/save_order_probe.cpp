// Put before the C library with LD_PRELOAD, it writes to the file that SAVE_ORDER_LOG names one
// line for every file a program syncs ("sync PATH") and every rename it makes ("rename FROM
// TO"), in the order they happen, each path whole with its folder's links followed. Where
// SYNC_APPENDS_TO names a file, the first sync also appends a line to that file, as another
// program that writes it while the save runs would.
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

namespace {

// The real function `name` of the C library.
template <typename Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

void log_line(const std::string& line) {
    const char* log = ::getenv("SAVE_ORDER_LOG");
    if (log == nullptr) return;
    const int fd = ::open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const std::string whole = line + '\n';
    (void)!::write(fd, whole.data(), whole.size());
    ::close(fd);
}

// The file the descriptor `fd` has open.
std::string path_of_descriptor(int fd) {
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t size = ::readlink(link.c_str(), path, sizeof path - 1);
    return size < 0 ? std::string("?") : std::string(path, static_cast<std::size_t>(size));
}

// `name` (taken from the folder `folder_fd`) as a whole path, its folder's links followed.
std::string whole_path(int folder_fd, const char* name) {
    std::string path = name;
    if (path.empty() || path.front() != '/') {
        const std::string folder =
            folder_fd == AT_FDCWD ? std::string(".") : path_of_descriptor(folder_fd);
        path = folder + '/' + path;
    }
    const std::size_t slash = path.rfind('/');
    char folder[PATH_MAX];
    const std::string folder_part = slash == 0 ? "/" : path.substr(0, slash);
    if (::realpath(folder_part.c_str(), folder) == nullptr) return path;
    return std::string(folder) + path.substr(slash);
}

// Appends a line to the file SYNC_APPENDS_TO names, the first time only.
void append_once() {
    static bool appended = false;
    const char* file = ::getenv("SYNC_APPENDS_TO");
    if (file == nullptr || appended) return;
    appended = true;
    const int fd = ::open(file, O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return;
    const char line[] = "; written meanwhile\n";
    (void)!::write(fd, line, sizeof line - 1);
    ::close(fd);
}

}  // namespace

extern "C" int fdatasync(int fd) {
    log_line("sync " + path_of_descriptor(fd));
    append_once();
    return real<int (*)(int)>("fdatasync")(fd);
}

extern "C" int fsync(int fd) {
    log_line("sync " + path_of_descriptor(fd));
    append_once();
    return real<int (*)(int)>("fsync")(fd);
}

extern "C" int rename(const char* from, const char* to) {
    log_line("rename " + whole_path(AT_FDCWD, from) + ' ' + whole_path(AT_FDCWD, to));
    return real<int (*)(const char*, const char*)>("rename")(from, to);
}

extern "C" int renameat(int from_folder, const char* from, int to_folder, const char* to) {
    log_line("rename " + whole_path(from_folder, from) + ' ' + whole_path(to_folder, to));
    return real<int (*)(int, const char*, int, const char*)>("renameat")(from_folder, from,
                                                                         to_folder, to);
}

extern "C" int renameat2(int from_folder, const char* from, int to_folder, const char* to,
                         unsigned int flags) {
    log_line("rename " + whole_path(from_folder, from) + ' ' + whole_path(to_folder, to));
    return real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2")(
        from_folder, from, to_folder, to, flags);
}
