/*
 * Gives a picture's pixels as palette indices by one of two paths. The file's bytes are read
 * first, and when they are a GIF its own decoder supplies size, palette and indices. Otherwise
 * they come from the image already decoded. Both paths fill the same result, and a failure leaves
 * it empty but for the error.
 */
#include "palette_indices.h"

#include <string_view>

#include "common/files/file_name.h"
#include "common/files/regular_file.h"
#include "gif_indices.h"

namespace pixdeck {

namespace {

// A GIF of 4096 x 4096 pixels, the most the command line reads, takes far less.
constexpr qint64 kMaxGifBytes = 64LL * 1024 * 1024;

QString cannot_index(const QString& path, const QString& cause) {
    return common::file_message(u"read the palette indices of the picture", path, cause);
}

PaletteIndices from_image(const QString& path, const QImage& image) {
    PaletteIndices result;
    const QImage::Format format = image.format();
    // pixelIndex() needs one of these formats; for the two one-bit ones it gives 0 or 1, whichever
    // end of the byte comes first.
    if (format != QImage::Format_Indexed8 && format != QImage::Format_Mono &&
        format != QImage::Format_MonoLSB) {
        result.error = cannot_index(path, QStringLiteral("it has no palette"));
        return result;
    }
    result.width = image.width();
    result.height = image.height();
    for (const QRgb colour : image.colorTable()) {
        result.palette.push_back(colour_value(qRed(colour), qGreen(colour), qBlue(colour)));
    }
    result.indices.reserve(static_cast<std::size_t>(result.width) * result.height);
    // Row by row, as at() expects: with a width of 10, pixel (3, 2) lands at 23.
    for (int y = 0; y < result.height; ++y) {
        for (int x = 0; x < result.width; ++x) {
            result.indices.push_back(static_cast<std::uint8_t>(image.pixelIndex(x, y)));
        }
    }
    return result;
}

}  // namespace

PaletteIndices palette_indices(const QString& path, const QImage& image) {
    const common::FileRead file = common::read_regular_file(path, kMaxGifBytes);
    const std::string_view bytes(file.bytes.constData(),
                                 static_cast<std::size_t>(file.bytes.size()));
    // A failed or oversized read is no error here: the decoded image may still hold indices.
    if (!file.ok() || !is_gif(bytes)) return from_image(path, image);
    GifIndices gif = read_gif_indices(bytes);
    PaletteIndices result;
    if (!gif.ok()) {
        result.error = cannot_index(path, QString::fromStdString(gif.error));
        return result;
    }
    // The GIF's own size, which may exceed that of an image holding only a part.
    result.width = gif.width;
    result.height = gif.height;
    for (const std::uint32_t colour : gif.palette) {
        result.palette.push_back(colour_value(static_cast<int>(colour >> 16),
                                              static_cast<int>(colour >> 8),
                                              static_cast<int>(colour)));
    }
    result.indices = std::move(gif.indices);
    return result;
}

}  // namespace pixdeck
