#include "font_warm_up.h"

#include <fontconfig/fontconfig.h>

namespace mazeplot {

// Fontconfig is thread-safe: Qt's own first use of it waits for or reuses what this loads.
FontWarmUp::FontWarmUp() : reader_([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp() { reader_.join(); }

}  // namespace mazeplot
