#include "font_warm_up.h"

#include <fontconfig/fontconfig.h>

namespace mazeplot {

// FcInit loads fontconfig's one default configuration, which every later caller in the
// process shares; Qt's first call waits for it or finds it loaded, instead of loading it itself
// on the main thread.
FontWarmUp::FontWarmUp() : reader_([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp() { reader_.join(); }

}  // namespace mazeplot
