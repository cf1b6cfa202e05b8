#include "cli_output.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <string_view>

#include "common/files/safe_save.h"

namespace pixdeck {

namespace {

QByteArray picture_format(const QString& path) {
    if (common::is_standard_output(path)) return QByteArrayLiteral("png");
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    // PNG is built into Qt Gui: naming it needs no look through the image plugins.
    if (suffix == "png") return suffix;
    return QImageWriter::supportedImageFormats().contains(suffix) ? suffix : QByteArray();
}

}  // namespace

QString write_output(const QString& path, const QByteArray& bytes) {
    const common::FileSave saved = common::save_file(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
        common::SpecialOutput::WriteInPlace);
    if (saved.ok()) return {};
    return common::save_message(saved, path, u"");
}

bool can_write_picture(const QString& path) { return !picture_format(path).isEmpty(); }

QByteArray encode_picture(const QString& path, const QImage& picture) {
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, picture_format(path));
    writer.write(picture);
    return encoded.data();
}

}  // namespace pixdeck
