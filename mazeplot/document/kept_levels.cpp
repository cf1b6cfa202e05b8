#include "kept_levels.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

#include "common/files/file_name.h"
#include "level_file.h"
#include "level_format.h"

namespace mazeplot {

namespace {

// The shortest wait after a change: a stroke's moves come together in one write.
constexpr int kSettleMs = 250;
// The least time between two writes.
constexpr int kIntervalMs = 1000;

const QString kKeptPrefix = QStringLiteral("kept-");

// The stem of the names under which an end keeps levels: PREFIX-YYYYMMDD-HHMMSS-PID.
QString kept_stem(const QString& prefix) {
    return prefix + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
           QLatin1Char('-') + QString::number(QCoreApplication::applicationPid());
}

// Reserves a name in `folder` that no file has, by making the file.
QString new_kept_name(const QDir& folder, const QString& prefix = kKeptPrefix) {
    return common::reserve_new_file(folder.path(), kept_stem(prefix),
                                    QLatin1Char('.') + kLevelFileSuffix);
}

// Whether `name` is one that new_kept_name makes: kept-YYYYMMDD-HHMMSS-PID.inc, or with -N
// after the PID. A file the user named otherwise in the folder is theirs, whatever its case.
bool is_kept_name(const QString& name) {
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral("kept-[0-9]{8}-[0-9]{6}-[1-9][0-9]*"
                                                           "(-[1-9][0-9]*)?\\.") +
                                            QRegularExpression::escape(kLevelFileSuffix)));
    return form.match(name).hasMatch();
}

// Removes the oldest kept levels of `folders` by modification time beyond kKeptLevelLimit,
// never `newest`: a clock that ran ahead while older ones were named would otherwise sort it
// first.
void remove_oldest(const QStringList& folders, const QString& newest) {
    QFileInfoList kept;
    for (const QString& folder : folders) {
        for (const QFileInfo& file :
             QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::NoSort)) {
            if (is_kept_name(file.fileName())) {
                kept.append(file);
            }
        }
    }
    std::sort(kept.begin(), kept.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime a_time = a.lastModified();
        const QDateTime b_time = b.lastModified();
        return a_time != b_time ? a_time < b_time : a.fileName() < b.fileName();
    });
    const QString newest_path = QFileInfo(newest).absoluteFilePath();
    qsizetype excess = kept.size() - kKeptLevelLimit;
    for (const QFileInfo& file : kept) {
        if (excess <= 0) {
            return;
        }
        if (file.absoluteFilePath() == newest_path) {
            continue;
        }
        QFile::remove(file.absoluteFilePath());
        --excess;
    }
}

}  // namespace

std::optional<RecoveryCopy::Written> RecoveryCopy::Written::of(const QString& path,
                                                               std::string bytes) {
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return Written{status.st_dev,         status.st_ino,          status.st_size,
                   status.st_mtim.tv_sec, status.st_mtim.tv_nsec, std::move(bytes)};
}

bool RecoveryCopy::Written::still_at(const QString& path) const {
    const std::optional<Written> now = of(path, {});
    if (!now || now->device != device || now->inode != inode || now->size != size ||
        now->modified_s != modified_s || now->modified_ns != modified_ns) {
        return false;
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().toStdString() == bytes;
}

KeptLevels::KeptLevels(QString folder, QString earlier_folder)
    : folder_(std::move(folder)), earlier_folder_(std::move(earlier_folder)) {
    // The same folder twice (through a link, or "..") would count its kept levels twice.
    const auto real_path = [](const QString& path) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath())
                                   : canonical;
    };
    if (!earlier_folder_.isEmpty() && real_path(earlier_folder_) == real_path(folder_)) {
        earlier_folder_.clear();
    }
}

QString KeptLevels::last_level_file() const {
    return QDir(folder_).filePath(QStringLiteral("last-level.") + kLevelFileSuffix);
}

QString KeptLevels::recovery_file() const {
    const QString stem = QStringLiteral("recovery-%1").arg(QCoreApplication::applicationPid());
    const QDir folder(folder_);
    const auto taken = [](const QString& path) {
        return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
    };
    // A file of this name may be another editor's that ran under the same process number, here
    // or where earlier editors wrote theirs: two copies of one name would be told apart by
    // their folder alone.
    for (int n = 1; n < 1000; ++n) {
        const QString name = stem + (n == 1 ? QString() : QStringLiteral("-%1").arg(n)) +
                             QLatin1Char('.') + kLevelFileSuffix;
        if (!taken(folder.filePath(name)) &&
            (earlier_folder_.isEmpty() || !taken(QDir(earlier_folder_).filePath(name)))) {
            return folder.filePath(name);
        }
    }
    return folder.filePath(stem + QLatin1Char('.') + kLevelFileSuffix);
}

QString KeptLevels::keep(const std::string& code) const {
    const QDir folder(folder_);
    QDir().mkpath(folder_);
    const QString last_error = write_level_file(last_level_file(), code);
    const QString named = new_kept_name(folder);
    const QString named_error = write_level_file(named, code);
    if (!named_error.isEmpty()) {
        QFile::remove(named);
    }
    QStringList folders{folder_};
    if (!earlier_folder_.isEmpty()) {
        folders << earlier_folder_;
    }
    remove_oldest(folders, named_error.isEmpty() ? named : QString());
    return last_error.isEmpty() ? named_error : last_error;
}

KeptElsewhere keep_elsewhere(const std::string& code, const QString& level_file) {
    // Each place's name is taken only when the one before refused the levels.
    std::vector<std::pair<QDir, QString>> places;
    if (!level_file.isEmpty()) {
        const QFileInfo file(level_file);
        places.emplace_back(QDir(file.absolutePath()), file.fileName() + QStringLiteral(".kept-"));
    }
    places.emplace_back(QDir(QDir::tempPath()), QStringLiteral("mazeplot-kept-"));
    KeptElsewhere kept;
    for (const auto& [folder, prefix] : places) {
        const QString place = new_kept_name(folder, prefix);
        kept.error = write_level_file(place, code);
        if (kept.error.isEmpty()) {
            kept.path = place;
            return kept;
        }
        QFile::remove(place);
    }
    return kept;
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
        std::optional<std::string> code = std::move(*job_);
        job_.reset();
        busy_ = true;
        lock.unlock();
        const bool ours = written_ && written_->still_at(path_);
        const bool theirs = !ours && (QFileInfo::exists(path_) || QFileInfo(path_).isSymLink());
        if (code && !theirs) {
            QDir().mkpath(QFileInfo(path_).absolutePath());
            // A copy that cannot be written leaves the last one; the end keeps the level anyway.
            if (write_level_file(path_, *code).isEmpty()) {
                written_ = Written::of(path_, std::move(*code));
            }
        } else if (!code && ours) {
            QFile::remove(path_);
            written_.reset();
        }
        lock.lock();
        busy_ = false;
        wake_.notify_all();
    }
}

}  // namespace mazeplot
