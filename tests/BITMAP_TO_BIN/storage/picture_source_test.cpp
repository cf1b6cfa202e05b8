/*
 * Checks the way from encoded or ready-made image data to the 16 x 16 pixels that are converted.
 * white_png builds PNG files in memory with marker pixels, decode_picture and clipboard_picture
 * turn data into a DecodedPicture, and compose_picture with picture_pixels gives the colour values
 * to compare. A DecodedPicture can hold an image, an error, or neither when the clipboard has no
 * picture. Colour values keep red in the lowest byte, while PNG rows store red first.
 */
#include "picture_source.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QBuffer>
#include <QMimeData>
#include <QtEndian>

#include "db_lines.h"

namespace pixdeck {
namespace {

constexpr ColourValue kWhite = 0xFFFFFF;
constexpr ColourValue kRed = 0x0000FF;
constexpr ColourValue kBlue = 0xFF0000;

// A PNG chunk is a big-endian length, a four-letter type, the data and a checksum. The length
// counts the data alone, but the checksum covers type and data, so both are joined in body first.
// Empty data, as for IEND, gives length 0.
void append_chunk(QByteArray& png, const char* type, const QByteArray& data) {
    uchar length[4];
    qToBigEndian(static_cast<quint32>(data.size()), length);
    png.append(reinterpret_cast<const char*>(length), 4);
    const QByteArray body = QByteArray(type, 4) + data;
    png.append(body);
    uchar crc[4];
    qToBigEndian(static_cast<quint32>(::crc32(0, reinterpret_cast<const Bytef*>(body.constData()),
                                              static_cast<uInt>(body.size()))),
                 crc);
    png.append(reinterpret_cast<const char*>(crc), 4);
}

// An RGB PNG of width x height, white but for a red pixel at (1, 0), a blue one at (0, 15) and,
// outside the converted area, a blue one at (20, 0). Rows are compressed as they are made, so
// that a picture far larger than memory allows to hold decoded costs only its compressed bytes.
QByteArray white_png(int width, int height) {
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // The bytes not set below stay 0, which in PNG means deflate compression, the standard filter
    // set and no interlacing.
    QByteArray header(13, '\0');
    qToBigEndian(static_cast<quint32>(width), header.data());
    qToBigEndian(static_cast<quint32>(height), header.data() + 4);
    header[8] = 8;  // bits per channel
    header[9] = 2;  // RGB
    append_chunk(png, "IHDR", header);

    // Each row is a filter byte and three bytes per pixel, so pixel x starts at 1 + 3 * x; a width
    // of 64 gives 193 bytes.
    const qsizetype row_size = 1 + 3 * static_cast<qsizetype>(width);
    QByteArray white_row(row_size, '\xff');
    white_row[0] = 0;  // no filter
    QByteArray first_row = white_row;
    first_row[1 + 3 * 1] = '\xff';
    first_row[1 + 3 * 1 + 1] = 0;
    first_row[1 + 3 * 1 + 2] = 0;
    // A narrower picture has no pixel 20, and the writes would land outside the row. Only red and
    // green are cleared; the blue byte is still 0xff from the white row.
    if (width > 20) {
        first_row[1 + 3 * 20] = 0;
        first_row[1 + 3 * 20 + 1] = 0;
    }
    QByteArray row_15 = white_row;
    row_15[1] = 0;
    row_15[2] = 0;

    // Zeroed fields make zlib use its own allocator; deflateInit reads them, so they must be set
    // before it.
    z_stream stream{};
    EXPECT_EQ(deflateInit(&stream, Z_BEST_SPEED), Z_OK);
    QByteArray compressed;
    QByteArray out(1 << 16, '\0');
    for (int y = 0; y < height; ++y) {
        const QByteArray& row = y == 0 ? first_row : y == 15 ? row_15 : white_row;
        // zlib takes a non-const input pointer here but does not write through it.
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.constData()));
        stream.avail_in = static_cast<uInt>(row.size());
        // Only the last row may finish the stream. Until then zlib can hold output back to
        // compress across rows.
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        // A completely filled buffer may mean that more output is waiting, so deflate runs again
        // until it leaves room.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, flush);
            compressed.append(out.constData(), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    append_chunk(png, "IDAT", compressed);
    append_chunk(png, "IEND", {});
    return png;
}

// The green background would show wherever the picture is transparent or does not reach. White at
// (15, 15) therefore proves that the picture covers the far corner too.
void expect_converted_corner(const QImage& picture) {
    const PicturePixels pixels = picture_pixels(compose_picture(picture, Qt::green));
    EXPECT_EQ(pixels.at(0, 0), kWhite);
    EXPECT_EQ(pixels.at(1, 0), kRed);
    EXPECT_EQ(pixels.at(0, 15), kBlue);
    EXPECT_EQ(pixels.at(15, 15), kWhite);
}

TEST(DecodePicture, KeepsTheTopLeftOfAPictureOverTheToolkitsLimit) {
    // Decoded at four bytes per pixel this picture would take 400 MB, yet only the requested 16 x
    // 16 area is kept.
    const QByteArray png = white_png(10000, 10000);
    const DecodedPicture picture = decode_picture(png, QRect(0, 0, 16, 16));
    ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
    EXPECT_EQ(picture.image.size(), QSize(16, 16));
    expect_converted_corner(picture.image);
}

TEST(DecodePicture, RefusesTooManyPixelsAndBrokenDataWithAReason) {
    const QByteArray png = white_png(64, 64);
    // The last argument is the pixel limit: 64 * 64 = 4096 is above 64 * 63 = 4032. The empty
    // rectangle asks for the whole picture, as the last decode in this test shows.
    const DecodedPicture too_large = decode_picture(png, {}, 64 * 63);
    EXPECT_TRUE(too_large.image.isNull());
    EXPECT_EQ(too_large.error.toStdString(),
              "the picture is 64 x 64 pixels, more than can be read");

    // The signature and header chunk take 8 + 25 = 33 bytes, so the size can still be read but the
    // pixel data breaks off.
    const DecodedPicture broken = decode_picture(png.left(60), QRect(0, 0, 16, 16));
    EXPECT_TRUE(broken.image.isNull());
    EXPECT_FALSE(broken.error.isEmpty());

    const DecodedPicture whole = decode_picture(png);
    ASSERT_TRUE(whole.ok());
    EXPECT_EQ(whole.image.size(), QSize(64, 64));
}

TEST(ClipboardPicture, ReadsEncodedDataFirstAndTellsWhatCannotBeRead) {
    {
        QMimeData mime;
        mime.setData("image/png", white_png(10000, 10000));
        const DecodedPicture picture = clipboard_picture(&mime);
        ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
        expect_converted_corner(picture.image);
    }
    {
        QMimeData mime;
        // Data that claims to be a PNG but cannot be decoded is an error, unlike a clipboard with
        // no picture at all, for which ok() holds.
        mime.setData("image/png", "not a picture");
        const DecodedPicture picture = clipboard_picture(&mime);
        EXPECT_TRUE(picture.image.isNull());
        EXPECT_FALSE(picture.ok());
    }
    {
        QMimeData mime;
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setPixelColor(1, 0, Qt::red);
        image.setPixelColor(0, 15, Qt::blue);
        mime.setImageData(image);
        const DecodedPicture picture = clipboard_picture(&mime);
        ASSERT_TRUE(picture.ok());
        EXPECT_EQ(picture.image.size(), QSize(16, 16));
        expect_converted_corner(picture.image);
    }
    // A null pointer and an object without formats both mean that there is nothing to paste. The
    // loop owns the allocated object and deletes it; deleting the null pointer does nothing.
    for (const QMimeData* mime :
         {static_cast<const QMimeData*>(nullptr), static_cast<const QMimeData*>(new QMimeData)}) {
        const DecodedPicture none = clipboard_picture(mime);
        EXPECT_TRUE(none.ok());
        EXPECT_TRUE(none.image.isNull());
        delete mime;
    }
}

TEST(ComposePicture, AlphaOverTheBackgroundAndThePictureAtItsOrigin) {
    QImage picture(20, 20, QImage::Format_ARGB32);
    picture.fill(QColor(255, 0, 0, 0));
    picture.setPixelColor(0, 0, QColor(0, 0, 255, 255));
    // Black at alpha 128 over white leaves 255 - 128 = 127 in each channel; the checks allow 1 for
    // rounding.
    picture.setPixelColor(4, 4, QColor(0, 0, 0, 128));
    picture.setPixelColor(19, 19, QColor(0, 0, 255, 255));

    const PicturePixels at_corner = picture_pixels(compose_picture(picture, Qt::white));
    EXPECT_EQ(at_corner.at(0, 0), kBlue);
    EXPECT_EQ(at_corner.at(1, 1), kWhite);  // alpha 0 shows the background, not its colour
    const Rgb half = rgb_of(at_corner.at(4, 4));
    EXPECT_NEAR(half.red, 127, 1);

    // The origin is the picture point that lands at (0, 0), so (4, 4) moves there and (19, 19),
    // the picture's last pixel, lands at (15, 15).
    const PicturePixels shifted = picture_pixels(compose_picture(picture, Qt::white, {4, 4}));
    EXPECT_NEAR(rgb_of(shifted.at(0, 0)).red, 127, 1);
    EXPECT_EQ(shifted.at(15, 15), kBlue);
}

}  // namespace
}  // namespace pixdeck
