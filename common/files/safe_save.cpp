#include "common/files/safe_save.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "common/files/byte_view.h"
#include "common/files/file_name.h"
#include "common/files/regular_file.h"
#include "common/files/system_cause.h"

namespace common {

namespace {

constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// How many random letters end the name of a new file, and the longest name a folder takes.
constexpr std::size_t kRandomLetters = 4;
constexpr std::size_t kLongestName = 255;

FileSave failed(int error) { return {SaveFault::Failed, os_cause(error), false}; }

FileSave failed(const QString& cause) { return {SaveFault::Failed, cause, false}; }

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

// The last part of `name`, the file's own name.
std::string base_of(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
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
        const std::string last = base_of(name);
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

// The name of the program that saves, which the names of its new files carry.
std::string program_name() {
    const QString name = QCoreApplication::applicationName();
    if (!name.isEmpty()) return path_bytes(name).toStdString();
    return program_invocation_short_name;
}

// The start of the name of every new file that this program makes beside `target` before it
// takes the target's place: ".NAME.PROGRAM-save-", NAME cut short where the whole name would be
// longer than a folder takes.
std::string new_file_prefix(const std::string& target) {
    const std::string tail = '.' + program_name() + "-save-";
    std::string base = base_of(target);
    const std::size_t room = kLongestName - 1 - tail.size() - kRandomLetters;
    if (base.size() > room) base.resize(room);
    return folder_of(target) + "/." + base + tail;
}

// A new file of this program beside `target`, locked while it is written, so that a later save
// can tell it from one that a save that never ended left behind.
struct NewFile {
    int fd = -1;
    std::string name;
};

// Makes a file named `prefix` and random letters that no other program uses, open for writing
// with `mode` less the umask and locked; fd -1 with errno set when none could be made.
NewFile make_new_file(const std::string& prefix, mode_t mode) {
    NewFile made;
    for (int attempt = 0; attempt < 100; ++attempt) {
        made.name = prefix;
        for (std::size_t i = 0; i < kRandomLetters; ++i) {
            made.name += kLetters[QRandomGenerator::global()->bounded(int{sizeof kLetters} - 1)];
        }
        made.fd = ::open(made.name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (made.fd < 0) {
            if (errno == EEXIST) continue;
            return made;
        }
        // A save that clears away what an ended save left may have taken the file in the moment
        // between making and locking it: it is gone then, and another name is tried.
        struct stat info {};
        if (::flock(made.fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(made.fd, &info) == 0 &&
            info.st_nlink > 0) {
            return made;
        }
        ::close(made.fd);
        made.fd = -1;
    }
    errno = EEXIST;
    return made;
}

// Whether `name` is `prefix` followed by exactly the random letters a new file gets.
bool is_new_file_name(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + kRandomLetters ||
        name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    return name.find_first_not_of(kLetters, prefix.size()) == std::string::npos;
}

// Removes the new files of this program beside `target` that a save which never ended (a
// killed process, a lost power) left: only files of exactly that name that no running save
// holds locked.
void remove_ended_saves(const std::string& target) {
    const std::string prefix = new_file_prefix(target);
    const std::string folder = folder_of(prefix);
    const std::string start = base_of(prefix);
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return;
    std::vector<std::string> left;
    while (const dirent* entry = ::readdir(listing)) {
        if (is_new_file_name(entry->d_name, start)) left.push_back(folder + '/' + entry->d_name);
    }
    ::closedir(listing);
    for (const std::string& name : left) {
        const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat open_file {};
        struct stat named {};
        // Locked, it is still the same file under that name and no save is writing it.
        if (::fstat(fd, &open_file) == 0 && S_ISREG(open_file.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(name.c_str(), &named) == 0 &&
            named.st_dev == open_file.st_dev && named.st_ino == open_file.st_ino) {
            ::unlink(name.c_str());
        }
        ::close(fd);
    }
}

// The names of the extended attributes of the file `fd` has open (ACLs among them).
std::vector<std::string> attribute_names(int fd) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size <= 0) return {};
        std::string list(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::flistxattr(fd, list.data(), list.size());
        if (got < 0 && errno == ERANGE) continue;
        if (got < 0) return {};
        std::vector<std::string> names;
        for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
            const std::size_t end = list.find('\0', at);
            if (end == std::string::npos) break;
            names.push_back(list.substr(at, end - at));
            at = end + 1;
        }
        return names;
    }
    return {};
}

// Gives the file `to` the extended attributes of `from` (its ACLs too) and no others; whether
// every one could be set.
bool copy_attributes(int from, int to) {
    const std::vector<std::string> wanted = attribute_names(from);
    const std::set<std::string> kept(wanted.cbegin(), wanted.cend());
    bool all = true;
    // A new file may have taken a folder's default ACL that the old one does not hold.
    for (const std::string& name : attribute_names(to)) {
        if (kept.count(name) == 0 && ::fremovexattr(to, name.c_str()) != 0) all = false;
    }
    for (const std::string& name : wanted) {
        const ssize_t size = ::fgetxattr(from, name.c_str(), nullptr, 0);
        std::string value(static_cast<std::size_t>(size < 0 ? 0 : size), '\0');
        const ssize_t got =
            size <= 0 ? size : ::fgetxattr(from, name.c_str(), value.data(), value.size());
        if (got < 0 ||
            ::fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(got), 0) != 0) {
            all = false;
        }
    }
    return all;
}

// Gives the new file `fd` the owner, group, permissions and extended attributes of the old file
// `old` (open as `old_fd`); whether all of them could be kept. The owner goes first: a change of
// owner clears the set-user-ID and set-group-ID bits that the permissions then put back.
bool keep_attributes(int fd, const struct stat& old, int old_fd) {
    struct stat made {};
    if (::fstat(fd, &made) != 0) return false;
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        return false;
    }
    // A new file mostly has the old one's permissions already (the umask gave them).
    if ((made.st_mode & 07777) != (old.st_mode & 07777) && ::fchmod(fd, old.st_mode & 07777) != 0) {
        return false;
    }
    return copy_attributes(old_fd, fd);
}

FileSave changed_meanwhile() {
    return {SaveFault::Changed,
            QStringLiteral("another program changed it while it was being saved; nothing was "
                           "written"),
            false};
}

// The cause of a refusal to replace `target`, naming a sticky folder, where only the owner of
// a file (or of the folder) may replace it.
QString replace_cause(const std::string& target, int error) {
    struct stat folder {};
    if ((error == EPERM || error == EACCES) && ::stat(folder_of(target).c_str(), &folder) == 0 &&
        (folder.st_mode & S_ISVTX) != 0) {
        return QStringLiteral(
                   "the folder \"%1\" is sticky: only the owner of a file may replace "
                   "it there (%2)")
            .arg(shown_path(path_from_bytes(folder_of(target))), os_cause(error));
    }
    return os_cause(error);
}

// Writes `bytes` over the old file itself, which keeps every name, owner and attribute it has,
// once a whole copy of it stands beside it: a save that fails puts the old bytes back, and one
// that is ended before it could leaves the copy.
FileSave write_over(const std::string& target, std::string_view bytes, const FileStamp* expected) {
    const FileRead old =
        read_regular_file(path_from_bytes(target), std::numeric_limits<qint64>::max() - 1);
    if (expected != nullptr && stamp_differs(old.stamp, *expected)) return changed_meanwhile();
    if (!old.ok()) return failed(old.cause);
    const std::string copy_prefix =
        folder_of(target) + '/' + base_of(target).substr(0, 200) + '.' + program_name() + "-copy-";
    // Only the user may read the copy: it may hold what the folder's others may not see.
    NewFile copy = make_new_file(copy_prefix, 0600);
    if (copy.fd < 0) return failed(errno);
    const std::string_view old_bytes = view_of(old.bytes);
    int error = write_all(copy.fd, old_bytes);
    if (error == 0 && ::fsync(copy.fd) != 0) error = errno;
    ::close(copy.fd);
    if (error != 0) {
        ::unlink(copy.name.c_str());
        return failed(error);
    }
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0) {
        error = errno;
        ::unlink(copy.name.c_str());
        return failed(replace_cause(target, error));
    }
    const auto put = [fd](std::string_view text) {
        if (::lseek(fd, 0, SEEK_SET) != 0) return errno;
        if (const int fault = write_all(fd, text); fault != 0) return fault;
        if (::ftruncate(fd, static_cast<off_t>(text.size())) != 0) return errno;
        return ::fdatasync(fd) == 0 ? 0 : errno;
    };
    error = put(bytes);
    if (error == 0) {
        ::close(fd);
        ::unlink(copy.name.c_str());
        return {};
    }
    const int restored = put(old_bytes);
    ::close(fd);
    if (restored == 0) {
        ::unlink(copy.name.c_str());
        return failed(error);
    }
    return failed(QStringLiteral("%1; the file's old text is kept in \"%2\"")
                      .arg(os_cause(error), shown_path(path_from_bytes(copy.name))));
}

FileSave replace_file(const std::string& target, std::string_view bytes,
                      const FileStamp* expected) {
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    // A file the user may not write is not replaced, though the folder would allow it.
    if (existed && ::access(target.c_str(), W_OK) != 0) return failed(errno);
    remove_ended_saves(target);
    // 0666 less the umask, as any new file of the user gets.
    NewFile made = make_new_file(new_file_prefix(target), 0666);
    if (made.fd < 0) {
        const int error = errno;
        if (error != EACCES) return failed(error);
        // The file may well be writable: it is its folder that takes no new file.
        const QString folder = shown_path(path_from_bytes(folder_of(target)));
        return failed(
            QStringLiteral("the folder \"%1\" is not writable (%2)").arg(folder, os_cause(error)));
    }
    const auto discard = [&made] {
        ::unlink(made.name.c_str());
        ::close(made.fd);
    };
    if (existed) {
        // A rename would give the file's other names the old text, or take the file from an
        // owner the process cannot give it back to: it is written in place then.
        const int old_fd = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        const bool kept = old_fd >= 0 && keep_attributes(made.fd, old, old_fd);
        if (old_fd >= 0) ::close(old_fd);
        if (!kept || old.st_nlink > 1) {
            discard();
            return write_over(target, bytes, expected);
        }
    }
    int error = write_all(made.fd, bytes);
    // The bytes must be on the disk before the new file takes the old one's place; the data and
    // the size are enough for that, the times may follow.
    if (error == 0 && ::fdatasync(made.fd) != 0) error = errno;
    if (error != 0) {
        discard();
        return failed(error);
    }
    // Another program may have written the file while this one made its new text.
    if (expected != nullptr && stamp_differs(stamp_file(path_from_bytes(target)), *expected)) {
        discard();
        return changed_meanwhile();
    }
    if (::rename(made.name.c_str(), target.c_str()) != 0) {
        error = errno;
        discard();
        return failed(replace_cause(target, error));
    }
    ::close(made.fd);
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

FileSave save_file(const QString& path, std::string_view bytes, SpecialOutput special,
                   const FileStamp* expected) {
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
    return replace_file(link_target(name.toStdString()), bytes, expected);
}

FileSave check_save_place(const QString& path) {
    if (is_standard_output(path)) return {};
    const std::string target = link_target(path_bytes(path).toStdString());
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return {SaveFault::NotRegular, not_a_file_cause(info.st_mode), false};
        if (::access(target.c_str(), W_OK) != 0) return failed(errno);
    }
    const std::string folder = folder_of(target);
    if (::stat(folder.c_str(), &info) != 0) return failed(errno);
    if (!S_ISDIR(info.st_mode)) return failed(ENOTDIR);
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        const int error = errno;
        return failed(QStringLiteral("the folder \"%1\" is not writable (%2)")
                          .arg(shown_path(path_from_bytes(folder)), os_cause(error)));
    }
    return {};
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
