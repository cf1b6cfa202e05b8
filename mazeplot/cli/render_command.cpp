/*
 * Carries out --render: picks one level, draws its field and writes the picture, stopping at the
 * first step that fails.
 */
#include "cli_levels.h"
#include "cli_output.h"
#include "field_picture.h"
#include "picture_commands.h"
#include "picture_output.h"

namespace mazeplot {

int render_level(const QString& file, const std::optional<QString>& level, bool grid,
                 const QString& output) {
    const auto chosen = chosen_level(file, level);
    if (!chosen) {
        return common::kExitInputFault;
    }
    // write_picture_output returns a message, empty on success, which common::report turns into
    // the exit code.
    return common::report(write_picture_output(output, render_field(chosen->first, grid)));
}

}  // namespace mazeplot
