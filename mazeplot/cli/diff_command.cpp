#include "diff_command.h"

#include <vector>

#include "cell_text.h"
#include "cli_levels.h"
#include "cli_output.h"
#include "common/files/output_check.h"
#include "picture_commands.h"
#include "text_command.h"

namespace mazeplot {

namespace {

// The exit code of levels that differ, as cmp gives it for files that differ.
constexpr int kLevelsDiffer = 1;

// A level of each file to compare; either may be missing from its file.
struct LevelPair {
    const Level* old_level = nullptr;
    const Level* new_level = nullptr;
};

const Level* level_labelled(const OpenedFile& file, const QString& label) {
    for (const Level& level : file.levels) {
        if (level.label == label) return &level;
    }
    return nullptr;
}

// The levels to compare: the one `level` names, the one level of each file, or every level of
// both paired by label, the new file's order first.
std::vector<LevelPair> pairs_of(const OpenedFile& old_file, const OpenedFile& new_file) {
    if (old_file.levels.size() == 1 && new_file.levels.size() == 1) {
        return {{&old_file.levels.front(), &new_file.levels.front()}};
    }
    std::vector<LevelPair> pairs;
    for (const Level& level : new_file.levels) {
        pairs.push_back({level_labelled(old_file, level.label), &level});
    }
    for (const Level& level : old_file.levels) {
        if (level_labelled(new_file, level.label) == nullptr) pairs.push_back({&level, nullptr});
    }
    return pairs;
}

// Whether the pair differs: a level on one side only, or a cell.
bool differs(const LevelPair& pair) {
    return pair.old_level == nullptr || pair.new_level == nullptr ||
           pair.old_level->grid.cells() != pair.new_level->grid.cells();
}

QString side_by_side(const QString& old_path, const QString& new_path,
                     const std::vector<LevelPair>& pairs) {
    QString out;
    for (const LevelPair& pair : pairs) {
        if (pair.old_level == nullptr || pair.new_level == nullptr) {
            const bool added = pair.old_level == nullptr;
            const Level& level = added ? *pair.new_level : *pair.old_level;
            out += QStringLiteral("%1: only in the %2 file\n\n")
                       .arg(level_text_header(level, added ? new_path : old_path, true),
                            added ? QStringLiteral("new") : QStringLiteral("old"));
            continue;
        }
        // The old level's header stands over its rows, the new one's over the rows beside them.
        const QString header = level_text_header(*pair.old_level, old_path, true);
        out += header.leftJustified(kColumns + 3) +
               level_text_header(*pair.new_level, new_path, true) + u'\n';
        out += QString::fromStdString(
            fields_side_by_side(pair.old_level->grid.cells(), pair.new_level->grid.cells()));
        out += u'\n';
    }
    return out;
}

// The level `label` names in the file, or its first; nothing after printing why.
const Level* chosen(const QString& path, const OpenedFile& file,
                    const std::optional<QString>& label) {
    const std::optional<std::size_t> index = pick_level(path, file, label);
    return index ? &file.levels[*index] : nullptr;
}

int draw_changes(const Level& old_level, const Level& new_level, const QString& output) {
    const PictureModule* pictures = picture_module();
    if (pictures == nullptr) return common::kExitInputFault;
    std::vector<int> changed;
    for (int index = 1; index <= kCellCount; ++index) {
        if (old_level.grid.cell_kind(index) != new_level.grid.cell_kind(index)) {
            changed.push_back(index);
        }
    }
    const QString fault =
        write_picture_output(output, pictures->changes(new_level.grid, changed, output));
    if (!fault.isEmpty()) return common::report(fault);
    return changed.empty() ? common::kExitDone : kLevelsDiffer;
}

}  // namespace

int diff_levels(const QString& old_path, const QString& new_path,
                const std::optional<QString>& level, const std::optional<QString>& output) {
    if (output) {
        if (const QString refused = common::output_refusal(*output, {old_path, new_path});
            !refused.isEmpty()) {
            return common::report(refused);
        }
    }
    const OpenedFile old_file = read_levels(old_path, Warnings::Skipped, Paste::Refused);
    const OpenedFile new_file = read_levels(new_path, Warnings::Skipped, Paste::Refused);
    if (!old_file.ok() || !new_file.ok()) return common::kExitInputFault;
    if (output || level) {
        const Level* old_level = chosen(old_path, old_file, level);
        const Level* new_level = chosen(new_path, new_file, level);
        if (old_level == nullptr || new_level == nullptr) return common::kExitInputFault;
        if (output) return draw_changes(*old_level, *new_level, *output);
        const LevelPair pair{old_level, new_level};
        if (const QString fault =
                common::write_standard_output(side_by_side(old_path, new_path, {pair}));
            !fault.isEmpty()) {
            return common::report(fault);
        }
        return differs(pair) ? kLevelsDiffer : common::kExitDone;
    }
    const std::vector<LevelPair> pairs = pairs_of(old_file, new_file);
    if (const QString fault =
            common::write_standard_output(side_by_side(old_path, new_path, pairs));
        !fault.isEmpty()) {
        return common::report(fault);
    }
    for (const LevelPair& pair : pairs) {
        if (differs(pair)) return kLevelsDiffer;
    }
    return common::kExitDone;
}

}  // namespace mazeplot
