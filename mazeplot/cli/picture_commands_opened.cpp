// The pictures as the program draws them: from their module, opened at the first call.
#include <string>

#include "common/launch/windows_module.h"
#include "picture_commands.h"

namespace mazeplot {

const PictureModule* picture_module() {
    static const PictureModule* const pictures = [] {
        std::string why;
        const auto* opened = common::open_module<PictureModule>(kPictureModule, why);
        if (opened == nullptr) common::print_module_fault("mazeplot", "the picture commands", why);
        return opened;
    }();
    return pictures;
}

}  // namespace mazeplot
