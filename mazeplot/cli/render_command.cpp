/*
 * Draws one level as a picture, in steps that each end the command on a fault: the output is
 * checked against the input file, the picture module opened, the level chosen, and only then is
 * the field drawn and written.
 */
#include "cli_levels.h"
#include "cli_output.h"
#include "common/files/output_check.h"
#include "picture_commands.h"

namespace mazeplot {

int render_level(const QString& file, const std::optional<QString>& level, bool grid,
                 const QString& output, Paste paste) {
    if (const QString refused = common::output_refusal(output, {file}); !refused.isEmpty()) {
        return common::report(refused);
    }
    const PictureModule* pictures = picture_module();
    if (pictures == nullptr) {
        return common::kExitInputFault;
    }
    const auto chosen = chosen_level(file, level, paste);
    if (!chosen) {
        return common::kExitInputFault;
    }
    return common::report(
        write_picture_output(output, pictures->field(chosen->first, grid, output)));
}

}  // namespace mazeplot
