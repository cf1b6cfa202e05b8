// Reading a regular file without ever blocking on what stands in its place: a FIFO, a device,
// a socket or a folder is refused before a byte is read, and a read never takes more than its
// bound.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "common/files/file_stamp.h"

namespace common {

// Why a file could not be opened or read.
enum class ReadFault {
    None,
    // The system refused to open it (`cause` is its reason; `missing` tells "not there").
    CannotOpen,
    // Something that is no regular file stands there.
    NotRegular,
    // It holds more bytes than the bound.
    TooLarge,
    // The system failed while reading it.
    CannotRead,
};

// A regular file opened for reading, or why not. Opening never waits: a FIFO without a writer
// is refused as promptly as a file.
class RegularFile {
  public:
    // Opens the file at `path` (a name of path_from_bytes(), any bytes).
    explicit RegularFile(const QString& path);
    // Takes over `descriptor`, already open for reading, whatever it is (a pipe, a terminal):
    // for standard input, which the user chose to hand over.
    explicit RegularFile(int descriptor);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool ok() const { return fault_ == ReadFault::None; }
    ReadFault fault() const { return fault_; }
    // The system's reason, or "it is a FIFO, not a file" and the like for NotRegular.
    const QString& cause() const { return cause_; }
    // Whether the file is not there at all.
    bool missing() const { return missing_; }
    // Whether something stands at the path (a refused FIFO or folder too).
    bool exists() const { return exists_; }
    // The size and the modification time the system gave when it was opened.
    qint64 size() const { return size_; }
    qint64 modified_ns() const { return modified_ns_; }

    // Hands the open descriptor over to the caller, who closes it from now on; the object
    // closes it otherwise.
    int release();

    // Reads the whole file, at most `limit` bytes: more is the fault TooLarge, without reading
    // the rest (the size the system gives is not trusted, a file may grow meanwhile).
    QByteArray read_all(qint64 limit);

  private:
    int fd_ = -1;
    ReadFault fault_ = ReadFault::None;
    QString cause_;
    bool missing_ = false;
    bool exists_ = false;
    qint64 size_ = 0;
    qint64 modified_ns_ = 0;
};

// What reading a whole file gives: its bytes and its stamp, or the fault.
struct FileRead {
    QByteArray bytes;
    ReadFault fault = ReadFault::None;
    QString cause;
    bool missing = false;
    // How many bytes the file holds (for TooLarge: at least this many).
    qint64 size = 0;
    // The file as it was read; without a hash when it could not be read whole.
    FileStamp stamp;

    bool ok() const { return fault == ReadFault::None; }
};

// Reads the regular file at `path`, at most `limit` bytes, never blocking.
FileRead read_regular_file(const QString& path, qint64 limit);

// True for the input name "-", which stands for standard input.
bool is_standard_input(const QString& path);

// Reads standard input to its end, at most `limit` bytes (more is TooLarge, the rest unread).
// Its stamp names no file.
FileRead read_standard_input(qint64 limit);

// read_standard_input() for "-", else read_regular_file(): an input a command line names.
FileRead read_input(const QString& path, qint64 limit);

}  // namespace common
