/*
 * Encodes a picture completely in memory and only then hands its bytes to the common output
 * writer, so a failed encoding leaves the output untouched. Errors travel back as texts, empty on
 * success.
 */
#include "picture_output.h"

#include "cli_output.h"
#include "common/files/file_name.h"
#include "common/files/safe_save.h"
#include "common/images/picture_format.h"
#include "picture_commands.h"

namespace mazeplot {

// The qualified call reaches the common function; without `common::` this one would call itself.
bool can_write_picture(const QString& path) { return common::can_write_picture(path); }

QString write_picture_output(const QString& path, const QImage& picture) {
    // The picture is the last one the command touches.
    common::set_plugins_aside_for(path);
    const common::EncodedPicture encoded = common::encode_picture(path, picture);
    if (!encoded.error.isEmpty()) {
        return common::file_message(u"make the picture", path, encoded.error);
    }
    const QByteArray& bytes = encoded.bytes;
    // The view does not own the bytes, so `encoded` has to live until write_output returns.
    return write_output(path,
                        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                        u"the picture");
}

}  // namespace mazeplot
