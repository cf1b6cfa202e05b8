// The module of the command line's pictures: its entry.
#include "common/launch/windows_module.h"
#include "picture_output.h"

QUILL_MODULE_ENTRY(mazeplot::PictureModule) { return &mazeplot::drawn_pictures(); }
