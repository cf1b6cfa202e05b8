/*
 * Gathers the levels of all files in order and has the picture module draw them on one sheet. The
 * output is checked and the module opened before any file is read.
 */
#include <deque>

#include "cli_levels.h"
#include "cli_output.h"
#include "common/files/output_check.h"
#include "picture_commands.h"

namespace mazeplot {

int draw_sheet(const QStringList& files, const QString& output, Paste paste) {
    if (const QString refused = common::output_refusal(output, files); !refused.isEmpty()) {
        return common::report(refused);
    }
    const PictureModule* pictures = picture_module();
    if (pictures == nullptr) {
        return common::kExitInputFault;
    }
    std::deque<Level> levels;  // a deque keeps every level where it is while more are added
    std::vector<ShownLevel> shown;
    bool read_all = true;
    for (const QString& path : files) {
        OpenedFile file = read_levels(path, Warnings::Skipped, paste);
        // A file that fails does not end the loop, so the later ones are still read, but no sheet
        // is drawn then.
        if (!file.ok()) {
            read_all = false;
            continue;
        }
        for (Level& level : file.levels) {
            levels.push_back(std::move(level));
            // The grid is pointed to, not copied, so levels must stay alive and unmoved until the
            // sheet is drawn.
            shown.push_back({&levels.back().grid, levels.back().label.toStdString()});
        }
    }
    if (!read_all) {
        return common::kExitInputFault;
    }
    const PictureBytes sheet = pictures->sheet(shown, output);
    // Tested before writing, since a sheet too large carries no error text.
    if (!sheet.drawn) {
        common::print_message(
            QStringLiteral("The sheet of %1 levels would be too large to draw; name "
                           "fewer files.")
                .arg(shown.size()));
        return common::kExitInputFault;
    }
    return common::report(write_picture_output(output, sheet));
}

}  // namespace mazeplot
