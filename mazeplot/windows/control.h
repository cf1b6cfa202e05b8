// The one way the editor's windows name and place each control they build: the shared place().
#pragma once

#include "common/widgets/place.h"

namespace mazeplot {

using common::place;

}  // namespace mazeplot
