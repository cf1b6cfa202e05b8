// The level document: what the user would call "the level I am editing", its field, its label,
// the file it came from and where in that file, and whether that file changed on disk.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "common/files/file_stamp.h"
#include "grid_step.h"
#include "level_format.h"
#include "level_grid.h"

namespace mazeplot {

// The file a document came from or was last saved to.
struct DocumentFile {
    // The file's whole path; empty while no file holds the level.
    QString path;
    // What the file held when it was read or last written, for writing levels back into it.
    QByteArray bytes;
    // What the file was then, for telling when another program changed it.
    common::FileStamp stamp;
    // The format that read it, or that writes it; null while there is no file.
    const LevelFormat* format = nullptr;
    // A save may replace the file without asking: its every byte that is no level data comes
    // back as it was.
    bool writes_back = false;
    // The level code of each level as the file holds it, or as the editor starts without one,
    // empty for a level added since that the file does not hold yet: a level whose code
    // differs is unsaved work.
    std::vector<std::string> saved_code;
    // The label of each level as the file holds it, empty for a level it does not hold yet: a
    // level's block is found by it again in the file as another program left it.
    std::vector<QString> saved_labels;
};

// A file read into levels, not yet made the document's.
struct OpenedFile {
    DocumentFile file;
    std::vector<Level> levels;
    QString error;
    // The findings past the ones the levels keep, only counted.
    FindingCount findings_left_out;

    bool ok() const { return error.isEmpty(); }
};

// The levels of one file, each with its own field, label and line range, one of them the level
// being edited. The editor document edits it and the load window loads into its current level;
// the command line reads files through it. It hands out no level to change: every change is one
// of its operations, and each says what changed.
class LevelDocument : public QObject {
    Q_OBJECT

  public:
    // An empty field under the label "LEVEL_", held by no file.
    LevelDocument();

    int level_count() const { return static_cast<int>(levels_.size()); }
    // The level being edited.
    int current_level() const { return current_; }
    const Level& level() const { return levels_[static_cast<std::size_t>(current_)]; }
    const std::vector<Level>& levels() const { return levels_; }
    const LevelGrid& grid() const { return level().grid; }
    const QString& label() const { return level().label; }

    // Makes level `index` (0 to level_count() - 1) the one being edited; says
    // currentLevelChanged when it is another.
    void set_current_level(int index);
    // Adds an empty level labelled `label` after the current one, held by no block of the file
    // until the next save, and makes it current; says levelAdded, then currentLevelChanged.
    void add_level_after_current(const QString& label);
    // Puts `levels` (at least one) in the place of the document's levels and makes the first
    // current; says levelsReplaced. References to the old levels' fields are void from then on.
    void replace_levels(std::vector<Level> levels);

    // A level taken out of the document, with what its file held for it, to be put back.
    struct DetachedLevel {
        Level level;
        // Whether the file held the level, and then its code and label there.
        bool held = false;
        std::string saved_code;
        QString saved_label;
    };
    // Takes level `index` out (never the last one left); the level after it, or else the one
    // before, is current when it was; says levelRemoved, then currentLevelChanged when the
    // current level is another one now.
    DetachedLevel take_level(int index);
    // Puts `detached` back at `index` (0 to level_count()) and makes it current; says
    // levelAdded, then currentLevelChanged.
    void insert_level(int index, DetachedLevel detached);
    // Moves level `from` to the place `to`, with what the file held for it, and makes it
    // current; says levelMoved, then currentLevelChanged.
    void move_level(int from, int to);

    // Sets the level label; says labelChanged when it differs.
    void set_label(const QString& label);
    // Sets the label of level `index`; says labelChanged when it is the current one.
    void set_level_label(int index, const QString& label);
    // Writes a step's new kinds and label (`forward`) or its old ones back.
    void apply(const GridStep& step, bool forward);
    // Gives cell `index` of the current level the kind `kind` without the painting rules, as
    // a load writes it; says cellChanged.
    void place_kind(int index, Kind kind);
    // Where the current level stands in its file, and what reading it there found.
    void set_lines(LineRange lines);
    void set_diagnostics(std::vector<Diagnostic> diagnostics);

    const DocumentFile& file() const { return file_; }
    // Makes `file` the document's; says fileChanged.
    void set_file(DocumentFile file);
    // Makes `file`, which holds no level yet, the document's, the levels as saved or unsaved as
    // they were; says fileChanged.
    void set_file_holding_no_level(DocumentFile file);
    // Makes the file of `opened`, as read_file gave it, the document's, and its levels the
    // document's levels in place of the ones it held; says fileChanged, then as replace_levels.
    void open_file(OpenedFile opened);

    // Reads the file at `path` into levels with the format that claims it, leaving the document
    // as it is; a message naming the file and the fault when it cannot be read. The levels'
    // warnings are left out when Skipped.
    static OpenedFile read_file(const QString& path, Warnings warnings = Warnings::Found);
    // Writes the levels into `path` (into the bytes it was read from when it is the document's
    // file) through the atomic save, and makes it the document's file. An empty text, or a
    // message naming the file and the cause; the file and the document as they were then.
    QString save(const QString& path);

    // Asked before a save into a changed file writes back levels changed here whose blocks the
    // file no longer holds; gets the question to show, and answers whether to write them.
    using WriteBackQuestion = std::function<bool(const QString& question)>;
    // Reads the document's file again, as another program left it, and writes into it only the
    // levels changed here since it was read or saved, each in place of the block of the label
    // the file held for it (one added here goes after the level before it); the other
    // program's changes elsewhere stay, and the levels not changed here take what the file now
    // holds: one whose block the file no longer holds leaves the document (says levelRemoved).
    // A level changed here whose block the file no longer holds is asked about through
    // `write_back` (written back, after the level before it, without one); answered No,
    // nothing is written and the document stays as it was. An empty text, or a message naming
    // the file and the cause.
    QString save_into_changed_file(const WriteBackQuestion& write_back = {});
    // What a save asks before it writes into the file that another program changed: for a file
    // of this one level's code whether to replace it, else which levels it writes.
    QString changed_on_disk_question() const;
    // The labels of the levels that differ from what the file holds, in the file's order.
    QStringList unsaved_labels() const;
    // Whether the file holds more than the code of its one level (other levels, a game's
    // source), which a save after another program changed it must keep.
    bool file_holds_more() const;

    // Whether a save may write the document's file without asking.
    enum class InPlace { Yes, NoFile, HoldsMore, ChangedOnDisk };
    InPlace save_in_place() const;
    // Whether another program wrote the file since it was read or written; a file that is gone
    // has nothing to lose and counts as unchanged.
    bool file_changed_on_disk() const;

    // The level code of the level being edited, as "Generate the Code" writes it.
    std::string level_code() const;
    // Whether some level differs from what its file holds, or from the empty start.
    bool has_unsaved_work() const;
    // The level code of every level that differs from what its file holds, one block after the
    // other in the file's order: what must be kept so that no unsaved level is lost.
    std::string unsaved_code() const;

  signals:
    // The level being edited is now level `index`: its field and label are the ones to show.
    void currentLevelChanged(int index);
    // The document holds other levels now (a file of several levels opened), the first current.
    void levelsReplaced();
    // A level was added at `index`; the levels after it moved up by one.
    void levelAdded(int index);
    // Level `index` left the document (taken out, or its block removed by another program and
    // it not changed here); the levels after it moved down by one.
    void levelRemoved(int index);
    // The level at `from` now stands at `to`, the levels between moved by one.
    void levelMoved(int from, int to);
    // A cell's kind was written (`before` and `after` may be equal).
    void cellChanged(int index, mazeplot::Kind before, mazeplot::Kind after);
    void labelChanged(const QString& label);
    void fileChanged();
    // A cell or a label changed: the level may now differ from its file.
    void contentChanged();

  private:
    void watch(Level& level);
    // Every level's field tells its cells from where it stands now.
    void watch_all();
    // Makes the file at `whole_path` that now holds `bytes`, written in `format`, the
    // document's, its levels placed where they now stand. `codes` is each level's code when the
    // caller has it already, else empty.
    void adopt_written(const QString& whole_path, const LevelFormat& format,
                       const LevelsWritten& written, std::vector<std::string> codes = {});
    // Puts `levels` in the place of the document's levels, as replace_levels says; `as_saved`
    // when they are the levels the file's saved code was made of.
    void put_levels(std::vector<Level> levels, bool as_saved);
    // Takes level `index` out of the document and of what is known of its file; says
    // levelRemoved, and currentLevelChanged when the current level is another one now.
    void remove_level(std::size_t index);
    // Whether level `index` has the code that the file's saved code holds at its place.
    bool is_saved(std::size_t index) const;
    // Level `index` as it is now has the saved code at its place.
    void remember_saved(std::size_t index) const;

    std::vector<Level> levels_;
    int current_ = 0;
    DocumentFile file_;
    // For each level, a field and a label whose code is the saved code at its place, once
    // known: a level that still holds them is unchanged without making its code again, and
    // making 1,000 levels' code takes longer than a save of one of them.
    struct SavedLevel {
        bool known = false;
        QString label;
        Field cells{};
    };
    mutable std::vector<SavedLevel> saved_levels_;
};

}  // namespace mazeplot
