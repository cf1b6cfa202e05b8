#include "font_warm_up.h"

#include <fontconfig/fontconfig.h>

namespace mazeplot {

// FcInit loads fontconfig's default configuration, which every later caller in the process
// shares: Qt's first call finds it loaded instead of loading it on the main thread (a call that
// comes before it is done loads one of its own, as without the warm-up).
FontWarmUp::FontWarmUp() : reader_([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp() { reader_.join(); }

}  // namespace mazeplot
