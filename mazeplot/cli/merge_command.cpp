#include "merge_command.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "cell_merge.h"
#include "cli_levels.h"
#include "cli_output.h"
#include "common/files/byte_view.h"
#include "common/files/file_update.h"
#include "level_blocks.h"
#include "map_file.h"
#include "source_format.h"

namespace mazeplot {

namespace {

// The line that stands for a level block while the text around the blocks is merged: no
// assembler source holds the control characters it starts with.
const QByteArray kBlockMark = QByteArrayLiteral("\x1e\x1f mazeplot level block ");

// One of the three files, read.
struct Side {
    QString path;
    OpenedFile file;
    // The index of each label's level.
    std::map<QString, std::size_t> by_label;

    const Level* level(const QString& label) const {
        const auto found = by_label.find(label);
        return found == by_label.end() ? nullptr : &file.levels[found->second];
    }
};

// A level-wide conflict, or a cell's, to be named on standard error.
struct Conflict {
    QString label;
    QString text;
};

// A level one side deleted and the other changed, to be put back after the level `before` it
// follows on the side that changed it (none: it came first).
struct Restored {
    Level level;
    QString before;
};

// The label of the level before `label` in `side`, empty for its first.
QString label_before(const Side& side, const QString& label) {
    const std::size_t index = side.by_label.at(label);
    return index == 0 ? QString() : side.file.levels[index - 1].label;
}

// The file read, every label once and no level with errors; nothing after printing why.
std::optional<Side> read_side(const QString& path) {
    Side side{path, read_levels(path, Warnings::Skipped, Paste::Read), {}};
    if (!side.file.ok()) return std::nullopt;
    if (read_as_paste(side.file)) {
        // A file without a level block (an empty one too, git's base of a file added on both
        // sides) holds no level to merge: its text merges line by line.
        side.file.levels.clear();
        return side;
    }
    for (std::size_t i = 0; i < side.file.levels.size(); ++i) {
        const Level& level = side.file.levels[i];
        if (level.has_errors()) {
            print_file_error(path, QStringLiteral("the level \"%1\" at line %2 has errors; "
                                                  "--check shows them")
                                       .arg(level.label)
                                       .arg(level.lines.first));
            return std::nullopt;
        }
        if (!side.by_label.emplace(level.label, i).second) {
            print_file_error(path, QStringLiteral("two level blocks are labelled \"%1\"; which "
                                                  "one to merge is not clear")
                                       .arg(level.label));
            return std::nullopt;
        }
    }
    return side;
}

// The lines of `bytes`, each with its line end (LF, CR LF or CR).
std::vector<QByteArray> lines_of(const QByteArray& bytes) {
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n' && bytes[i] != '\r') continue;
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        lines.push_back(bytes.mid(start, i + 1 - start));
        start = i + 1;
    }
    if (start < bytes.size()) lines.push_back(bytes.mid(start));
    return lines;
}

// A file's text with each level block made one mark line, and the blocks' bytes by label.
struct Skeleton {
    QByteArray text;
    std::map<QString, QByteArray> blocks;
};

// The skeleton of `side`.
Skeleton skeleton_of(const Side& side) {
    const std::vector<QByteArray> lines = lines_of(side.file.file.bytes);
    Skeleton skeleton;
    std::size_t next = 0;
    for (const Level& level : side.file.levels) {
        const auto first = static_cast<std::size_t>(level.lines.first - 1);
        const std::size_t end =
            std::min(lines.size(), first + static_cast<std::size_t>(level.lines.count));
        for (; next < first && next < lines.size(); ++next) skeleton.text += lines[next];
        QByteArray& block = skeleton.blocks[level.label];
        for (std::size_t i = first; i < end; ++i) block += lines[i];
        next = std::max(next, end);
        skeleton.text += kBlockMark + level.label.toUtf8() + '\n';
    }
    for (; next < lines.size(); ++next) skeleton.text += lines[next];
    return skeleton;
}

// What `git merge-file` made of three texts.
struct TextMerge {
    QByteArray text;
    bool conflicts = false;
    QString error;
};

// The three texts merged line by line as `git merge-file` merges them, conflicts between
// markers that name the files.
TextMerge merge_text(const Side& base, const QByteArray& base_text, const Side& ours,
                     const QByteArray& ours_text, const Side& theirs,
                     const QByteArray& theirs_text) {
    if (theirs_text == base_text || theirs_text == ours_text) return {ours_text, false, {}};
    if (ours_text == base_text) return {theirs_text, false, {}};
    QTemporaryDir folder;
    if (!folder.isValid()) {
        return {{},
                false,
                QStringLiteral("cannot make a temporary folder: %1").arg(folder.errorString())};
    }
    const auto put = [&folder](const char* name, const QByteArray& text) {
        QFile file(folder.filePath(QLatin1String(name)));
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() ? file.fileName()
                                                                                  : QString();
    };
    const QString ours_file = put("ours", ours_text);
    const QString base_file = put("base", base_text);
    const QString theirs_file = put("theirs", theirs_text);
    if (ours_file.isEmpty() || base_file.isEmpty() || theirs_file.isEmpty()) {
        return {{},
                false,
                QStringLiteral("cannot write the texts to merge into %1").arg(folder.path())};
    }
    QProcess git;
    git.start(QStringLiteral("git"),
              {QStringLiteral("merge-file"), QStringLiteral("-p"), QStringLiteral("-L"), ours.path,
               QStringLiteral("-L"), base.path, QStringLiteral("-L"), theirs.path, ours_file,
               base_file, theirs_file});
    git.closeWriteChannel();
    if (!git.waitForFinished(-1) || git.exitStatus() != QProcess::NormalExit) {
        return {{}, false, QStringLiteral("git merge-file did not run: %1").arg(git.errorString())};
    }
    const int code = git.exitCode();
    // git merge-file counts the conflicts in its exit code and gives 255 for a fault.
    if (code < 0 || code > 127) {
        return {{},
                false,
                QStringLiteral("git merge-file failed: %1")
                    .arg(QString::fromLocal8Bit(git.readAllStandardError()).trimmed())};
    }
    return {git.readAllStandardOutput(), code > 0, {}};
}

// The merged text with each mark line made the block of its label, ours where we hold it. A
// level that both sides added in other places has two mark lines: it stands at the first, once,
// so that the assembler meets its label once.
QByteArray with_blocks(const QByteArray& merged, const Skeleton& ours, const Skeleton& theirs) {
    QByteArray text;
    std::set<QString> placed;
    for (const QByteArray& line : lines_of(merged)) {
        if (!line.startsWith(kBlockMark)) {
            text += line;
            continue;
        }
        const QString label =
            QString::fromUtf8(line.mid(kBlockMark.size()).chopped(line.endsWith('\n') ? 1 : 0));
        if (!placed.insert(label).second) continue;
        const auto own = ours.blocks.find(label);
        text += own != ours.blocks.end() ? own->second : theirs.blocks.at(label);
    }
    return text;
}

// "apple", or "empty" for a cell that holds nothing.
QString kind_word(Kind kind) {
    return kind == Kind::Empty
               ? QStringLiteral("empty")
               : QString::fromLatin1(kind_text(kind).data(),
                                     static_cast<qsizetype>(kind_text(kind).size()));
}

void add_cell_conflicts(const QString& label, const CellMerge& merge,
                        std::vector<Conflict>& conflicts) {
    for (const CellConflict& cell : merge.conflicts) {
        conflicts.push_back({label, QStringLiteral("column %1, row %2: %3 here, %4 there")
                                        .arg(cell_column(cell.index))
                                        .arg(cell_row(cell.index))
                                        .arg(kind_word(cell.ours), kind_word(cell.theirs))});
    }
}

// Where the merge goes: OURS as named (not a copy read in its place), the output, and the name
// that messages give the file.
struct Destination {
    QString ours;
    QString output;
    QString shown;
};

// Writes the merge and names its conflicts at their levels' lines in what was written.
int finish(const Side& ours, const Destination& to, const LevelFormat& format,
           const QByteArray& bytes, const std::vector<Conflict>& conflicts, bool text_conflicts) {
    const QString saved =
        to.output == to.ours
            ? common::save_update(to.output, ours.file.file.bytes, common::view_of(bytes),
                                  u"the level file")
            : write_output(to.output, common::view_of(bytes), u"the merged level file");
    if (!saved.isEmpty()) {
        common::print_message(saved);
        return common::kExitInputFault;
    }
    if (conflicts.empty() && !text_conflicts) return common::kExitDone;
    const QString& shown = to.shown;
    std::map<QString, int> line_of;
    for (const Level& level : format.read(ours.path, bytes, Warnings::Skipped).levels) {
        line_of.emplace(level.label, level.lines.first);
    }
    for (const Conflict& conflict : conflicts) {
        const auto line = line_of.find(conflict.label);
        common::print_message(QStringLiteral("%1:%2: %3: %4")
                                  .arg(shown)
                                  .arg(line == line_of.end() ? 1 : line->second)
                                  .arg(conflict.label, conflict.text));
    }
    if (text_conflicts) {
        print_file_error(shown, QStringLiteral("the text outside the level blocks was changed on "
                                               "both sides; the conflicts stand between <<<<<<< "
                                               "and >>>>>>> lines"));
    }
    return common::kExitInputFault;
}

// A map, one level in its layer data: its cells and its label merged.
int merge_one_level(const Side& base, const Side& ours, const Side& theirs, const Destination& to) {
    const Level* base_level = base.file.levels.empty() ? nullptr : &base.file.levels.front();
    const Level& our_level = ours.file.levels.front();
    const Level& their_level = theirs.file.levels.front();
    const CellMerge merge = merge_cells(base_level ? base_level->grid.cells() : LevelGrid().cells(),
                                        our_level.grid.cells(), their_level.grid.cells());
    Level level = our_level;
    std::vector<Conflict> conflicts;
    const QString base_label = base_level ? base_level->label : QString();
    if (our_level.label == base_label) {
        level.label = their_level.label;
    } else if (their_level.label != base_label && their_level.label != our_level.label) {
        conflicts.push_back(
            {our_level.label,
             QStringLiteral("label %1 here, %2 there").arg(our_level.label, their_level.label)});
    }
    add_cell_conflicts(level.label, merge, conflicts);
    place_field(level.grid, merge.cells);
    const LevelFormat& format = *ours.file.file.format;
    const LevelsWritten written = format.write(ours.path, ours.file.file.bytes, {level});
    if (!written.error.isEmpty()) {
        print_file_error(to.shown, written.error);
        return common::kExitInputFault;
    }
    return finish(ours, to, format, written.bytes, conflicts, false);
}

}  // namespace

int merge_levels(const QString& base_path, const QString& ours_path, const QString& theirs_path,
                 const QString& output, const QString& name) {
    const Destination to{ours_path, output,
                         !name.isEmpty()                ? name
                         : output == QLatin1String("-") ? ours_path
                                                        : output};
    // git hands its driver copies named without the file's suffix; a map, which its suffix
    // tells, is read from copies that have it.
    QTemporaryDir copies;
    QStringList paths{base_path, ours_path, theirs_path};
    if (is_map_path(name) && !is_map_path(ours_path)) {
        if (!copies.isValid()) {
            print_file_error(
                name,
                QStringLiteral("cannot make a temporary folder: %1").arg(copies.errorString()));
            return common::kExitInputFault;
        }
        const QString suffix = QFileInfo(name).suffix();
        const QStringList roles{QStringLiteral("base"), QStringLiteral("ours"),
                                QStringLiteral("theirs")};
        for (qsizetype i = 0; i < paths.size(); ++i) {
            const QString copy = copies.filePath(roles[i] + u'.' + suffix);
            if (!QFile::copy(paths[i], copy)) {
                print_file_error(paths[i], QStringLiteral("cannot copy it to %1").arg(copy));
                return common::kExitInputFault;
            }
            paths[i] = copy;
        }
    }
    const std::optional<Side> base = read_side(paths[0]);
    const std::optional<Side> ours = read_side(paths[1]);
    const std::optional<Side> theirs = read_side(paths[2]);
    if (!base || !ours || !theirs) return common::kExitInputFault;
    // A map is one level in its layer data; any other file is text with level blocks in it.
    const auto is_map = [](const Side& side) { return is_map_path(side.path); };
    const bool base_fits = is_map(*base) == is_map(*ours) || base->file.file.bytes.isEmpty();
    if (!base_fits || is_map(*theirs) != is_map(*ours)) {
        print_file_error(to.shown, QStringLiteral("%1, %2 and %3 are not files of one kind")
                                       .arg(base_path, ours_path, theirs_path));
        return common::kExitInputFault;
    }
    if (is_map(*ours)) {
        return merge_one_level(*base, *ours, *theirs, to);
    }
    const LevelFormat* format = &source_format();

    // Each label's level decided: merged cell by cell where both sides hold it; where one side
    // deleted a level the other changed, the changed one comes back after the level it follows
    // there, as an added level would.
    std::set<QString> labels;
    for (const Side* side : {&*ours, &*theirs}) {
        for (const auto& [label, index] : side->by_label) labels.insert(label);
    }
    std::map<QString, CellMerge> merges;
    std::vector<Restored> restored;
    std::vector<Conflict> conflicts;
    for (const QString& label : labels) {
        const Level* in_base = base->level(label);
        const Level* in_ours = ours->level(label);
        const Level* in_theirs = theirs->level(label);
        if (in_ours && in_theirs) {
            const CellMerge merge =
                merge_cells(in_base ? in_base->grid.cells() : LevelGrid().cells(),
                            in_ours->grid.cells(), in_theirs->grid.cells());
            add_cell_conflicts(label, merge, conflicts);
            merges.emplace(label, merge);
            continue;
        }
        const Side& keeper = in_ours ? *ours : *theirs;
        const Level* kept = keeper.level(label);
        if (!in_base || kept->grid.cells() == in_base->grid.cells()) continue;
        restored.push_back({*kept, label_before(keeper, label)});
        conflicts.push_back({label, in_ours ? QStringLiteral("deleted there, changed here")
                                            : QStringLiteral("changed there, deleted here")});
    }

    const Skeleton base_text = skeleton_of(*base);
    const Skeleton ours_text = skeleton_of(*ours);
    const Skeleton theirs_text = skeleton_of(*theirs);
    const TextMerge text =
        merge_text(*base, base_text.text, *ours, ours_text.text, *theirs, theirs_text.text);
    if (!text.error.isEmpty()) {
        print_file_error(to.shown, text.error);
        return common::kExitInputFault;
    }
    const QByteArray merged = with_blocks(text.text, ours_text, theirs_text);

    if (merges.empty() && restored.empty()) {
        return finish(*ours, to, *format, merged, conflicts, text.conflicts);
    }
    // The merged cells written into their blocks as the editor writes a changed level.
    LevelsRead read = format->read(ours_path, merged, Warnings::Skipped);
    if (!read.error.isEmpty()) {
        print_file_error(to.shown, read.error);
        return common::kExitInputFault;
    }
    bool changed = false;
    for (Level& level : read.levels) {
        const auto merge = merges.find(level.label);
        level.as_read = merge == merges.end() || merge->second.cells == level.grid.cells();
        if (level.as_read) continue;
        place_field(level.grid, merge->second.cells);
        changed = true;
    }
    for (const Restored& back : restored) {
        const auto held = [&read](const QString& label) {
            return std::find_if(read.levels.begin(), read.levels.end(),
                                [&label](const Level& level) { return level.label == label; });
        };
        if (held(back.level.label) != read.levels.end()) continue;
        Level level = back.level;
        // A level without a place in the file goes after the level before it.
        level.lines = {1, 0};
        level.as_read = false;
        const auto before = held(back.before);
        read.levels.insert(before == read.levels.end() ? read.levels.begin() : before + 1,
                           std::move(level));
        changed = true;
    }
    QByteArray bytes = merged;
    if (changed) {
        LevelsWritten written = format->write(ours_path, merged, read.levels);
        if (!written.error.isEmpty()) {
            print_file_error(to.shown, written.error);
            return common::kExitInputFault;
        }
        bytes = std::move(written.bytes);
    }
    return finish(*ours, to, *format, bytes, conflicts, text.conflicts);
}

}  // namespace mazeplot
