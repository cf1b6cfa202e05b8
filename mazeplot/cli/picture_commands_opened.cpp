// The picture commands as the program runs them: from their module, opened at the first call.
#include "cli_output.h"
#include "common/launch/windows_module.h"
#include "picture_commands.h"

namespace mazeplot {

namespace {

// The module's commands; null after printing why they cannot be opened.
const PictureCommands* picture_commands() {
    static const PictureCommands* const commands = [] {
        std::string why;
        auto* get = reinterpret_cast<const PictureCommands* (*)()>(
            common::module_symbol(kPictureCommandsModule, kPictureCommandsSymbol, why));
        if (get == nullptr) {
            common::print_module_fault("mazeplot", "the picture commands", why);
            return static_cast<const PictureCommands*>(nullptr);
        }
        return get();
    }();
    return commands;
}

}  // namespace

// Without the module the output is taken as writable, so that the command says what is missing.
bool can_write_picture(const QString& path) {
    const PictureCommands* commands = picture_commands();
    return commands == nullptr || commands->can_write_picture(path);
}

int render_level(const QString& file, const std::optional<QString>& level, bool grid,
                 const QString& output) {
    const PictureCommands* commands = picture_commands();
    return commands == nullptr ? common::kExitInputFault
                               : commands->render_level(file, level, grid, output);
}

int draw_sheet(const QStringList& files, const QString& output) {
    const PictureCommands* commands = picture_commands();
    return commands == nullptr ? common::kExitInputFault : commands->draw_sheet(files, output);
}

int write_tiled_map(const LevelGrid& grid, const QString& label, const QString& path) {
    const PictureCommands* commands = picture_commands();
    return commands == nullptr ? common::kExitInputFault
                               : commands->write_tiled_map(grid, label, path);
}

}  // namespace mazeplot
