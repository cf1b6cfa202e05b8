// The pictures drawn in the process itself, without their module: for tests and for the
// benchmark that weighs the module.
#include "picture_commands.h"
#include "picture_output.h"

namespace mazeplot {

const PictureModule* picture_module() { return &drawn_pictures(); }

}  // namespace mazeplot
