// The pictures of the command line drawn with Qt Gui, as the module mazeplot-pictures.so hands
// them out.
#pragma once

#include "picture_commands.h"

namespace mazeplot {

// The pictures drawn from the field's own drawing, encoded for their outputs.
const PictureModule& drawn_pictures();

}  // namespace mazeplot
