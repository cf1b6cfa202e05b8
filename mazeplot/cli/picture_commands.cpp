/*
 * Judges a picture path by its name, asking the picture module only when the name alone does not
 * settle it, and writes finished picture bytes out.
 */
#include "picture_commands.h"

#include <string_view>

#include "cli_output.h"
#include "common/cli/picture_name.h"
#include "common/files/file_name.h"

namespace mazeplot {

bool can_write_picture(const QString& path) {
    switch (common::picture_name(path)) {
        case common::PictureName::Written:
            return true;
        case common::PictureName::Refused:
            return false;
        case common::PictureName::Plugin:
            break;
    }
    // Without the module the answer is still yes, so true does not promise a picture can be made.
    const PictureModule* pictures = picture_module();
    return pictures == nullptr || pictures->can_write_picture(path);
}

QString write_picture_output(const QString& path, const PictureBytes& picture) {
    // A picture that carries an error is never written, whatever its bytes hold.
    if (!picture.error.isEmpty()) {
        return common::file_message(u"make the picture", path, picture.error);
    }
    const QByteArray& bytes = picture.bytes;
    return write_output(path,
                        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                        u"the picture");
}

}  // namespace mazeplot
