// The module of the picture commands: what it exports to the program.
#include "common/launch/windows_module.h"
#include "picture_commands.h"

QUILL_MODULE_EXPORT const mazeplot::PictureCommands* mazeplot_picture_commands() {
    static const mazeplot::PictureCommands commands{mazeplot::can_write_picture,
                                                    mazeplot::render_level, mazeplot::draw_sheet,
                                                    mazeplot::write_tiled_map};
    return &commands;
}
