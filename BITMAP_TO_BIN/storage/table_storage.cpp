#include "table_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QHashFunctions>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "table_file.h"

namespace pixdeck {

namespace {

QString os_cause(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString cannot_read(const QString& path, const QString& cause) {
    return QStringLiteral("Cannot read the colour code table \"%1\": %2.")
        .arg(shown_path(path), cause);
}

QString cannot_save(const QString& path, const QString& cause) {
    return QStringLiteral("Cannot save the colour code table \"%1\": %2.")
        .arg(shown_path(path), cause);
}

QString kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return QStringLiteral("a directory");
    if (S_ISFIFO(mode)) return QStringLiteral("a FIFO");
    if (S_ISSOCK(mode)) return QStringLiteral("a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("a device");
    return QStringLiteral("no regular file");
}

qint64 modified_ns(const struct stat& info) {
    return static_cast<qint64>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

// A check for a change, not a guard against forgery: a fast 64-bit hash beside the size and the
// time, with a fixed seed so that it is the same in every process.
QByteArray hash_of(const QByteArray& bytes) {
    const std::size_t hash =
        qHashBits(bytes.constData(), static_cast<std::size_t>(bytes.size()), 0);
    return QByteArray(reinterpret_cast<const char*>(&hash), sizeof hash);
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// The bytes of the regular file at path, at most kMaxTableFileBytes of them, or why not.
struct FileBytes {
    QByteArray bytes;
    QString cause;
    bool missing = false;
    FileStamp stamp;
};

FileBytes read_file_bytes(const QString& path) {
    FileBytes result;
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so that a FIFO in the file's place cannot hold the open; it is refused below.
    Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        result.missing = errno == ENOENT;
        result.cause = os_cause(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        result.cause = os_cause(errno);
        return result;
    }
    result.stamp.exists = true;
    result.stamp.modified_ns = modified_ns(info);
    if (!S_ISREG(info.st_mode)) {
        result.cause = QStringLiteral("it is %1, not a file").arg(kind_of(info.st_mode));
        return result;
    }
    const QString too_large = QStringLiteral(
                                  "it is larger than %1 MB, far more than a table of "
                                  "%2 rows needs")
                                  .arg(kMaxTableFileBytes / (1024 * 1024))
                                  .arg(kMaxRows);
    if (info.st_size > kMaxTableFileBytes) {
        result.cause = too_large;
        return result;
    }
    // The size may be wrong (a file that grows, a file of the kernel's): read to the end, but
    // never past the bound.
    QByteArray bytes(static_cast<qsizetype>(info.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > kMaxTableFileBytes) {
                result.cause = too_large;
                return result;
            }
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, kMaxTableFileBytes + 1));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + filled,
                                   static_cast<std::size_t>(bytes.size() - filled));
        if (got < 0) {
            if (errno == EINTR) continue;
            result.cause = os_cause(errno);
            return result;
        }
        if (got == 0) break;
        filled += got;
    }
    bytes.truncate(filled);
    result.stamp.size = filled;
    result.stamp.hash = hash_of(bytes);
    result.bytes = std::move(bytes);
    return result;
}

// The cause of a failed step of a save: the system's error when it left one, which QSaveFile's
// own text often lacks ("Unknown error").
QString save_cause(int error, const QSaveFile& file) {
    if (error != 0) return os_cause(error);
    return file.errorString();
}

}  // namespace

QString shown_path(const QString& path) { return QDir::toNativeSeparators(path); }

TableFileRead read_table_at(const QString& path) {
    TableFileRead result;
    FileBytes file = read_file_bytes(path);
    if (!file.cause.isEmpty()) {
        result.missing = file.missing;
        result.error = cannot_read(path, file.cause);
        return result;
    }
    TableFileContent content =
        read_table_file(std::string_view(file.bytes.constData(), file.bytes.size()));
    if (!content.ok()) {
        result.error = cannot_read(path, QString::fromStdString(content.error));
        return result;
    }
    result.rows = std::move(content.rows);
    result.stamp = file.stamp;
    return result;
}

TableFileWrite write_table_at(const QString& path, const std::vector<TableRow>& rows) {
    TableFileWrite result;
    const std::string text = write_table_file(rows);
    const QByteArray bytes = QByteArray::fromStdString(text);
    // The new file is renamed over the old one, which would replace a FIFO, a folder or even a
    // device node (root may write in /dev) with a file: only a regular file is written over.
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        result.error =
            cannot_save(path, QStringLiteral("it is %1, not a file").arg(kind_of(info.st_mode)));
        return result;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = cannot_save(path, file.errorString());
        return result;
    }
    errno = 0;
    // QSaveFile commits even when its buffer failed to reach the disk: flush and check first.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const int error = errno;
        file.cancelWriting();
        result.error = cannot_save(path, save_cause(error, file));
        return result;
    }
    errno = 0;
    if (!file.commit()) {
        result.error = cannot_save(path, save_cause(errno, file));
        return result;
    }
    result.stamp = stamp_file(path);
    return result;
}

FileStamp stamp_file(const QString& path) {
    FileBytes file = read_file_bytes(path);
    return file.stamp;
}

bool changed_since(const QString& path, const FileStamp& known) {
    const FileStamp now = stamp_file(path);
    if (!now.exists) return false;
    if (!known.exists) return true;
    return now.size != known.size || now.hash != known.hash || now.hash.isEmpty();
}

}  // namespace pixdeck
