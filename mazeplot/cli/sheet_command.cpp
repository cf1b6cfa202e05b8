#include <deque>

#include "cli_levels.h"
#include "cli_output.h"
#include "level_sheet.h"
#include "picture_commands.h"
#include "picture_output.h"

namespace mazeplot {

int draw_sheet(const QStringList& files, const QString& output) {
    std::deque<LevelGrid> grids;  // a deque keeps every grid where it is while more are added
    std::vector<SheetLevel> levels;
    bool read_all = true;
    for (const QString& path : files) {
        const FileLevels file = read_levels(path);
        if (!file.ok()) {
            read_all = false;
            continue;
        }
        for (const LevelBlock& level : file.levels) {
            grids.push_back(grid_of(level));
            levels.push_back({&grids.back(), level.label});
        }
    }
    if (!read_all) {
        return kExitInputFault;
    }
    const QImage sheet = render_sheet(levels);
    if (sheet.isNull()) {
        print_message(QStringLiteral("The sheet of %1 levels would be too large to draw; name "
                                     "fewer files.")
                          .arg(levels.size()));
        return kExitInputFault;
    }
    const QString fault = write_picture_output(output, sheet);
    if (!fault.isEmpty()) {
        print_message(fault);
        return kExitInputFault;
    }
    return kExitDone;
}

}  // namespace mazeplot
