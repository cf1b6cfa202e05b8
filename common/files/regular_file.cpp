#include "common/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "common/files/file_name.h"
#include "common/files/system_cause.h"

namespace common {

RegularFile::RegularFile(const QString& path) {
    const QByteArray name = path_bytes(path);
    // Non-blocking, so that a FIFO in the file's place cannot hold the open; it is refused below.
    fd_ = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
        fault_ = ReadFault::CannotOpen;
        missing_ = errno == ENOENT;
        cause_ = os_cause(errno);
        return;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        fault_ = ReadFault::CannotOpen;
        cause_ = os_cause(errno);
        return;
    }
    exists_ = true;
    size_ = static_cast<qint64>(info.st_size);
    modified_ns_ = static_cast<qint64>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    if (!S_ISREG(info.st_mode)) {
        fault_ = ReadFault::NotRegular;
        cause_ = not_a_file_cause(info.st_mode);
        return;
    }
    // Reads from here on may wait for the disk as any file read does.
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

RegularFile::RegularFile(int descriptor) : fd_(descriptor) {
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
        fault_ = ReadFault::CannotOpen;
        cause_ = os_cause(errno);
        return;
    }
    exists_ = true;
    // A pipe tells no size; a file redirected in does, and is read as any file.
    size_ = S_ISREG(info.st_mode) ? static_cast<qint64>(info.st_size) : 0;
}

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

int RegularFile::release() { return std::exchange(fd_, -1); }

QByteArray RegularFile::read_all(qint64 limit) {
    if (!ok()) return {};
    if (size_ > limit) {
        fault_ = ReadFault::TooLarge;
        return {};
    }
    // One byte past the size tells the end without a second look; the buffer grows, never past
    // one byte over the bound, for a file that is larger than it said.
    QByteArray bytes(static_cast<qsizetype>(size_) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > limit) {
                fault_ = ReadFault::TooLarge;
                size_ = filled;
                return {};
            }
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, limit + 1));
        }
        const ssize_t got =
            ::read(fd_, bytes.data() + filled, static_cast<std::size_t>(bytes.size() - filled));
        if (got < 0) {
            if (errno == EINTR) continue;
            fault_ = ReadFault::CannotRead;
            cause_ = os_cause(errno);
            return {};
        }
        if (got == 0) break;
        filled += got;
    }
    bytes.truncate(filled);
    size_ = filled;
    return bytes;
}

namespace {

FileRead read_whole(RegularFile& file, qint64 limit) {
    FileRead result;
    result.bytes = file.read_all(limit);
    result.fault = file.fault();
    result.cause = file.cause();
    result.missing = file.missing();
    result.stamp.exists = file.exists();
    result.stamp.modified_ns = file.modified_ns();
    result.size = file.size();
    // A stamp without the bytes hashed holds no size either: it counts as changed.
    if (result.ok()) {
        result.stamp.size = file.size();
        result.stamp.hash = stamp_hash(result.bytes);
    }
    return result;
}

}  // namespace

FileRead read_regular_file(const QString& path, qint64 limit) {
    RegularFile file(path);
    return read_whole(file, limit);
}

bool is_standard_input(const QString& path) { return path == QStringLiteral("-"); }

FileRead read_standard_input(qint64 limit) {
    // A copy, so that the end of the read leaves standard input itself open.
    RegularFile input(::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0));
    FileRead result = read_whole(input, limit);
    result.stamp.exists = false;
    return result;
}

FileRead read_input(const QString& path, qint64 limit) {
    return is_standard_input(path) ? read_standard_input(limit) : read_regular_file(path, limit);
}

}  // namespace common
