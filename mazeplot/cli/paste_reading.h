// How the commands read a file without a level block.
#pragma once

namespace mazeplot {

// Whether a file without a level block is read as Load reads a paste, or refused.
enum class Paste { Refused, Read };

}  // namespace mazeplot
