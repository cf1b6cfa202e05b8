/*
 * Keeps levels on disk in two ways. KeptLevels writes a level at once, to a fixed last-level file
 * and to a new dated one, and trims the oldest dated files. RecoveryCopy follows a level while it
 * changes: a timer gathers changes, the text is made on the timer's thread, and a writer thread
 * puts it on disk. The two threads meet only in job_, busy_ and stop_, guarded by mutex_ and
 * signalled through wake_. finish ends the copying and removes the file.
 */
#include "kept_levels.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "level_file.h"
#include "level_format.h"

namespace mazeplot {

namespace {

// The shortest wait after a change: a stroke's moves come together in one write.
constexpr int kSettleMs = 250;
// The least time between two writes.
constexpr int kIntervalMs = 1000;

const QString kKeptPrefix = QStringLiteral("kept-");

// Reserves a name in `folder` that no file has, by making the file.
QString new_kept_name(const QDir& folder) {
    const QString stem = kKeptPrefix +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                         QLatin1Char('-') + QString::number(QCoreApplication::applicationPid());
    for (int n = 1; n < 1000; ++n) {
        const QString name = stem + (n == 1 ? QString() : QStringLiteral("-%1").arg(n)) +
                             QLatin1Char('.') + kLevelFileSuffix;
        QFile file(folder.filePath(name));
        // NewOnly makes the test and the creation one step, so two programs cannot both take the
        // name. When it is taken, the next tries add -2, -3 and so on.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            return file.fileName();
        }
        if (!file.exists()) {
            // The folder refuses new files; the save names the cause.
            return file.fileName();
        }
    }
    return folder.filePath(stem + QLatin1Char('.') + kLevelFileSuffix);
}

void remove_oldest(const QDir& folder) {
    // The prefix in the pattern keeps the last-level and recovery files out of the count and out
    // of the removal.
    QStringList kept = folder.entryList({kKeptPrefix + QStringLiteral("*.") + kLevelFileSuffix},
                                        QDir::Files, QDir::Name);
    // The names sort by the time they were kept.
    while (kept.size() > kKeptLevelLimit) {
        QFile::remove(folder.filePath(kept.takeFirst()));
    }
}

}  // namespace

KeptLevels::KeptLevels(QString folder) : folder_(std::move(folder)) {}

QString KeptLevels::last_level_file() const {
    return QDir(folder_).filePath(QStringLiteral("last-level.") + kLevelFileSuffix);
}

QString KeptLevels::recovery_file() const {
    // The process id gives each running editor a recovery file of its own.
    return QDir(folder_).filePath(QStringLiteral("recovery-%1.%2")
                                      .arg(QCoreApplication::applicationPid())
                                      .arg(kLevelFileSuffix));
}

QString KeptLevels::keep(const std::string& code) const {
    const QDir folder(folder_);
    QDir().mkpath(folder_);
    const QString last_error = write_level_file(last_level_file(), code);
    const QString named = new_kept_name(folder);
    const QString named_error = write_level_file(named, code);
    if (!named_error.isEmpty()) {
        // new_kept_name has already made the file, so a failed write would leave an empty one that
        // counts as a kept level.
        QFile::remove(named);
    }
    remove_oldest(folder);
    return last_error.isEmpty() ? named_error : last_error;
}

RecoveryCopy::RecoveryCopy(QString path, Work work)
    : path_(std::move(path)), work_(std::move(work)) {
    due_.setSingleShot(true);
    connect(&due_, &QTimer::timeout, this, &RecoveryCopy::update_now);
    // Started last, once path_ and the other members the loop uses are set.
    writer_ = std::thread([this] { writer_loop(); });
}

RecoveryCopy::~RecoveryCopy() {
    {
        const std::lock_guard lock(mutex_);
        // A job still waiting is carried out before the thread ends, because the loop looks at
        // job_ before it returns.
        stop_ = true;
    }
    wake_.notify_all();
    writer_.join();
}

void RecoveryCopy::changed() {
    // A running timer is not started again, so steady changes cannot put the write off for ever.
    if (finished_ || due_.isActive()) {
        return;
    }
    // 100 ms after the last hand-over the wait is 900 ms; after 900 ms it is 250 rather than 100.
    const qint64 wait = since_write_.isValid()
                            ? std::max<qint64>(kSettleMs, kIntervalMs - since_write_.elapsed())
                            : kSettleMs;
    due_.start(static_cast<int>(wait));
}

void RecoveryCopy::update_now() {
    due_.stop();
    if (finished_) {
        return;
    }
    since_write_.start();
    hand_over(work_());
}

void RecoveryCopy::finish() {
    due_.stop();
    // Set before the removal is handed over, so that no later change brings the file back.
    finished_ = true;
    hand_over(std::nullopt);
    std::unique_lock lock(mutex_);
    // Blocks until the writer is idle, so the file's removal has been tried when finish returns.
    wake_.wait(lock, [this] { return !job_ && !busy_; });
}

void RecoveryCopy::hand_over(std::optional<std::string> code) {
    {
        const std::lock_guard lock(mutex_);
        // Only the newest state counts: one not yet written is replaced.
        job_ = std::move(code);
    }
    wake_.notify_all();
}

void RecoveryCopy::writer_loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || job_.has_value(); });
        if (!job_) {
            return;
        }
        // The outer optional says that a job waits; the inner one holds the text to write, or
        // nothing when the file is to be removed.
        std::optional<std::string> code = std::move(*job_);
        job_.reset();
        // Set under the same lock that empties job_, so finish cannot find both clear while the
        // file is still being worked on.
        busy_ = true;
        // The disk work runs unlocked, so hand_over can leave a newer text without waiting for it.
        lock.unlock();
        if (code) {
            QDir().mkpath(QFileInfo(path_).absolutePath());
            // A copy that cannot be written leaves the last one; the end keeps the level anyway.
            write_level_file(path_, *code);
        } else {
            QFile::remove(path_);
        }
        lock.lock();
        busy_ = false;
        wake_.notify_all();
    }
}

}  // namespace mazeplot
