#include "picture_output.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

#include "cli_output.h"
#include "common/files/file_name.h"
#include "common/files/safe_save.h"
#include "picture_commands.h"

namespace mazeplot {

namespace {

// The format to write `path` in, empty when none can be. PNG is built into Qt Gui, so naming
// it needs no look through the image format plugins.
QByteArray picture_format(const QString& path) {
    if (common::is_standard_output(path)) {
        return QByteArrayLiteral("png");
    }
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (suffix == "png") {
        return suffix;
    }
    return QImageWriter::supportedImageFormats().contains(suffix) ? suffix : QByteArray();
}

}  // namespace

bool can_write_picture(const QString& path) { return !picture_format(path).isEmpty(); }

QString write_picture_output(const QString& path, const QImage& picture) {
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, picture_format(path));
    if (!writer.write(picture)) {
        return common::file_message(u"make the picture", path, writer.errorString());
    }
    const QByteArray& bytes = encoded.data();
    return write_output(path,
                        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                        u"the picture");
}

}  // namespace mazeplot
