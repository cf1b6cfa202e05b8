#include "common/files/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/files/file_name.h"
#include "common/files/system_cause.h"

namespace common {

namespace {

FileSave failed(int error) { return {SaveFault::Failed, os_cause(error), false}; }

// Writes every byte to `fd`, unbuffered, so that a short write (a full disk, a file-size limit)
// is tried again and the next one brings the system's cause; 0 or that cause.
int write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t step = ::write(fd, bytes.data(), bytes.size());
        if (step < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(step));
    }
    return 0;
}

// The folder part of `name`, "." for a bare name.
std::string folder_of(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return name.substr(0, slash);
}

// Puts in `name` what the link `name` points to; false when `name` is no link (or unreadable).
bool follow_link(std::string& name) {
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return false;
    std::string target(static_cast<std::size_t>(info.st_size) + 256, '\0');
    const ssize_t length = ::readlink(name.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) == target.size()) return false;
    target.resize(static_cast<std::size_t>(length));
    name = target.front() == '/' ? target : folder_of(name) + '/' + target;
    return true;
}

// What `name` names once every link is followed, even a link to a file not yet there, so that
// the save replaces the link's target and keeps the link.
std::string link_target(std::string name) {
    for (int depth = 0; depth < 40 && follow_link(name); ++depth) {
    }
    return name;
}

// The descriptor of this process that `name` names, -1 for none: "/dev/fd/N", "/proc/self/fd/N"
// or a link that leads to one of them, as "/dev/stdout" does. A shell's "5>> all.inc" then gets
// the bytes through that descriptor, so that it appends, instead of a new file renamed over the
// file the descriptor leads to.
int named_descriptor(std::string name) {
    const std::string own_descriptors = "/proc/" + std::to_string(::getpid()) + "/fd";
    for (int depth = 0; depth < 40; ++depth) {
        const std::size_t slash = name.rfind('/');
        const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
        if (!last.empty() && last.size() < 10 &&
            last.find_first_not_of("0123456789") == std::string::npos) {
            if (char* folder = ::realpath(folder_of(name).c_str(), nullptr)) {
                const bool own = own_descriptors == folder;
                std::free(folder);
                if (own) return std::stoi(last);
            }
        }
        if (!follow_link(name)) return -1;
    }
    return -1;
}

// Whether `fd` is open for writing.
bool writes(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
}

// Writes `bytes` through the open descriptor `fd`, after what the C library holds for it.
FileSave write_through(int fd, std::string_view bytes) {
    if (fd == STDOUT_FILENO) std::fflush(stdout);
    if (fd == STDERR_FILENO) std::fflush(stderr);
    if (const int error = write_all(fd, bytes); error != 0) return failed(error);
    return {};
}

// Whether `info` is the file that the descriptor `fd` writes to.
bool same_file(const struct stat& info, int fd) {
    struct stat stream {};
    return ::fstat(fd, &stream) == 0 && stream.st_dev == info.st_dev &&
           stream.st_ino == info.st_ino;
}

FileSave write_in_place(const QByteArray& name, std::string_view bytes) {
    // No O_TRUNC a device or a FIFO would mind; blocking, as a pipe's reader may come late.
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return failed(errno);
    const int error = write_all(fd, bytes);
    const int closed = ::close(fd) == 0 ? 0 : errno;
    if (error != 0) return failed(error);
    if (closed != 0) return failed(closed);
    return {};
}

// Makes a new file beside `target` that no other program uses, or returns -1 with errno set.
int make_new_file(const std::string& target, std::string& made) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = target + '.';
        for (int i = 0; i < 6; ++i) {
            made += kLetters[QRandomGenerator::global()->bounded(int{sizeof kLetters} - 1)];
        }
        // 0666 less the umask, as any new file of the user gets.
        const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

FileSave replace_file(const std::string& target, std::string_view bytes) {
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    // A file the user may not write is not replaced, though the folder would allow it.
    if (existed && ::access(target.c_str(), W_OK) != 0) return failed(errno);
    std::string made;
    const int fd = make_new_file(target, made);
    if (fd < 0) {
        const int error = errno;
        if (error != EACCES) return failed(error);
        // The file may well be writable: it is its folder that takes no new file.
        const QString folder = shown_path(path_from_bytes(folder_of(target)));
        return {
            SaveFault::Failed,
            QStringLiteral("the folder \"%1\" is not writable (%2)").arg(folder, os_cause(error)),
            false};
    }
    int error = 0;
    if (existed && ::fchmod(fd, old.st_mode & 07777) != 0) error = errno;
    if (error == 0) error = write_all(fd, bytes);
    // The bytes must be on the disk before the new file takes the old one's place; the data and
    // the size are enough for that, the times may follow.
    if (error == 0 && ::fdatasync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(made.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(made.c_str());
        return failed(error);
    }
    return {};
}

}  // namespace

bool is_standard_output(const QString& path) { return path == QStringLiteral("-"); }

FileSave write_standard_output(std::string_view bytes) {
    // Whatever the C library still holds goes first, so that the order stays.
    std::fflush(stdout);
    FileSave save;
    save.standard_output = true;
    if (const int error = write_all(STDOUT_FILENO, bytes); error != 0) {
        save.fault = SaveFault::Failed;
        save.cause = os_cause(error);
    }
    return save;
}

FileSave save_file(const QString& path, std::string_view bytes, SpecialOutput special) {
    if (is_standard_output(path)) return write_standard_output(bytes);
    const QByteArray name = path_bytes(path);
    struct stat info {};
    const bool exists = ::stat(name.constData(), &info) == 0;
    if (exists && special == SpecialOutput::WriteInPlace) {
        if (const int fd = named_descriptor(name.toStdString()); fd >= 0 && writes(fd)) {
            return write_through(fd, bytes);
        }
        for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
            if (same_file(info, stream)) return write_through(stream, bytes);
        }
    }
    if (exists && !S_ISREG(info.st_mode)) {
        if (special == SpecialOutput::WriteInPlace && !S_ISDIR(info.st_mode)) {
            return write_in_place(name, bytes);
        }
        return {SaveFault::NotRegular, not_a_file_cause(info.st_mode), false};
    }
    return replace_file(link_target(name.toStdString()), bytes);
}

QString save_message(const FileSave& save, const QString& path, QStringView what) {
    if (save.standard_output) {
        return QStringLiteral("Cannot write to the standard output: %1.").arg(save.cause);
    }
    const QString doing =
        what.isEmpty() ? QStringLiteral("save") : QStringLiteral("save ") + what.toString();
    return file_message(doing, path, save.cause);
}

}  // namespace common
