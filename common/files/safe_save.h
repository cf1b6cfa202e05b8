// The one way both programs write a file: whole or not at all, with the system's cause when it
// fails; "-" and an output that is standard output or standard error itself go to that stream.
#pragma once

#include <QString>
#include <QStringView>
#include <string_view>

#include "common/files/file_stamp.h"

namespace common {

// True for the output name "-", which stands for standard output.
bool is_standard_output(const QString& path);

// What a save does with an output that no file can take the place of: a device, a FIFO or a
// socket (a folder is always refused).
enum class SpecialOutput {
    // Refused and left as it is: renaming a file over /dev/null (root may) would take the device
    // away from every program, and a FIFO would be broken.
    Refuse,
    // Written in place, as a command line writes to /dev/null or a script's pipe. An output that
    // is the very file standard output or standard error goes to (/dev/stdout, /dev/fd/1, the
    // file of ">> log") is written through that stream, so that an appending redirection appends.
    WriteInPlace,
};

// Why a save failed.
enum class SaveFault {
    None,
    // Something that is no regular file stands there and is not written (`cause` says what).
    NotRegular,
    // The system refused a step; `cause` is its reason, the file at the path is as it was.
    Failed,
    // The file no longer held what the caller last read from it when its new text was ready to
    // take its place: another program wrote it meanwhile, and it is as that program left it.
    Changed,
};

// The outcome of a save.
struct FileSave {
    SaveFault fault = SaveFault::None;
    QString cause;
    // The bytes were for standard output ("-"), which a message names instead of a file.
    bool standard_output = false;

    bool ok() const { return fault == SaveFault::None; }
};

// Writes `bytes` to standard output, unbuffered, until all are written or the system refuses.
FileSave write_standard_output(std::string_view bytes);

// Writes `bytes` to `path` (a name of path_from_bytes(), any bytes), or to standard output for
// "-". A file is written as a new file ".NAME.PROGRAM-save-XXXX" beside it that takes its place
// only once every byte reached the disk, a link followed to its target, its owner, group,
// permissions, extended attributes and ACLs kept; a failure leaves the old file whole and no new
// file behind, and new files that an ended save left are removed. A file with other names (hard
// links), or whose owner or attributes the process could not give a new file, is written in
// place instead, after a whole copy of it "NAME.PROGRAM-copy-XXXX" reached the disk beside it.
// With `expected`, the save is refused (Changed) when the file no longer is what it describes
// at the moment the new text would take its place.
FileSave save_file(const QString& path, std::string_view bytes, SpecialOutput special,
                   const FileStamp* expected = nullptr);

// Whether a file could be saved at `path` now, without writing anything: the fault a save would
// meet at once (a folder in its place, a file or a folder that takes no writing, no folder).
FileSave check_save_place(const QString& path);

// The message for a failed save of `path`: "Cannot save WHAT "PATH": CAUSE." (no WHAT when it is
// empty), or "Cannot write to the standard output: CAUSE.".
QString save_message(const FileSave& save, const QString& path, QStringView what);

}  // namespace common
