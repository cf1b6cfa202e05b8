// Unsaved work kept in the editor's state folder: the level kept at each end of the editor, and
// the recovery copy written while it runs, for an end that runs no code of ours (a kill, a lost
// display).
#pragma once

#include <sys/types.h>

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace mazeplot {

// How many levels kept under names of their own stay, in both folders together; older ones go.
constexpr int kKeptLevelLimit = 50;

// The kept levels: each end with unsaved work writes its level under a name of its own,
// kept-YYYYMMDD-HHMMSS-PID.inc (never one that exists), and as last-level.inc.
class KeptLevels {
  public:
    // Levels are written to `folder`. `earlier_folder`, where earlier editors kept them (the
    // user's data folder), is written no more, but its names still count: a recovery copy there
    // keeps its name taken, and its kept levels are pruned with the others.
    explicit KeptLevels(QString folder, QString earlier_folder = {});

    const QString& folder() const { return folder_; }
    // folder/last-level.inc, the newest kept level.
    QString last_level_file() const;
    // folder/recovery-PID.inc, this editor's recovery copy, or recovery-PID-N.inc with the
    // first N from 2 that no file has, in either folder, when a file of that name is there.
    QString recovery_file() const;

    // Keeps `code` under a new name and as last-level.inc, then removes the oldest named levels
    // beyond kKeptLevelLimit in both folders. An empty text, or the message of the first write
    // that failed.
    QString keep(const std::string& code) const;

  private:
    QString folder_;
    QString earlier_folder_;
};

// Where unsaved levels went that the state folder refused.
struct KeptElsewhere {
    // The file that holds them, or empty when none could.
    QString path;
    // The message of the last write that failed.
    QString error;
};

// Keeps `code` where the state folder could not: beside `level_file`, when the levels came from
// one, as NAME.kept-YYYYMMDD-HHMMSS-PID.inc, else or when that folder refuses it too in the
// temporary folder as mazeplot-kept-YYYYMMDD-HHMMSS-PID.inc; never over a file that is there.
KeptElsewhere keep_elsewhere(const std::string& code, const QString& level_file);

// Writes the recovery copy a moment after a change, at most once a second, on a thread of its
// own so that a Shift stroke never waits for the disk; removes it when no work is unsaved. Only
// a file it wrote itself, still as it wrote it, is replaced or removed: one that another
// program put at its path stays.
class RecoveryCopy : public QObject {
  public:
    // What to keep now: the level code, or nothing when no work is unsaved.
    using Work = std::function<std::optional<std::string>()>;

    // The copy goes to `path`; `work` is asked on this thread when the copy is due.
    RecoveryCopy(QString path, Work work);
    // Waits for the write under way.
    ~RecoveryCopy() override;

    const QString& path() const { return path_; }
    // The level changed: the copy is brought up to date within about a second.
    void changed();
    // Brings the copy up to date now (written or removed), without waiting for it.
    void update_now();
    // Removes the copy and writes no more; waits until it is gone.
    void finish();

  private:
    // The file as this copy last wrote it: which file it is, and its bytes.
    struct Written {
        dev_t device;
        ino_t inode;
        off_t size;
        time_t modified_s;
        long modified_ns;
        std::string bytes;

        // The regular file at `path` now, said to hold `bytes`; none for anything else.
        static std::optional<Written> of(const QString& path, std::string bytes);
        // Whether `path` is still this file with these bytes.
        bool still_at(const QString& path) const;
    };

    void writer_loop();
    void hand_over(std::optional<std::string> code);

    QString path_;
    Work work_;
    QTimer due_;
    QElapsedTimer since_write_;
    bool finished_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;
    // The next thing for the writer: a text to write, or nothing to remove the copy.
    std::optional<std::optional<std::string>> job_;
    bool busy_ = false;
    bool stop_ = false;
    // Touched by the writer alone.
    std::optional<Written> written_;
    std::thread writer_;
};

}  // namespace mazeplot
