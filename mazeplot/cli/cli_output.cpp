#include "cli_output.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

#include "common/files/file_name.h"
#include "common/files/safe_save.h"

namespace mazeplot {

namespace {

QByteArray picture_format(const QString& path) {
    if (common::is_standard_output(path)) {
        return QByteArrayLiteral("png");
    }
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    return QImageWriter::supportedImageFormats().contains(suffix) ? suffix : QByteArray();
}

// Writes `bytes` as the command line writes every output; the message names `what` it is.
QString write_output(const QString& path, std::string_view bytes, QStringView what) {
    const common::FileSave saved =
        common::save_file(path, bytes, common::SpecialOutput::WriteInPlace);
    if (saved.ok()) {
        return {};
    }
    return common::save_message(saved, path, what);
}

}  // namespace

QString write_level_output(const QString& path, std::string_view bytes) {
    return write_output(path, bytes, u"the level file");
}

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
