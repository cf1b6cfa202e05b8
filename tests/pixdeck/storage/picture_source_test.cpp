/*
 * Checks the readers that turn encoded bytes, picture files and clipboard data into a
 * DecodedPicture, and compose_picture, which lays an image over the background. decode_picture is
 * tried on pictures built in memory, read_png_corner against Qt's own decoding of the whole
 * picture, and read_picture_file and clipboard_picture on files in a test folder and on QMimeData
 * objects. A result carries an image, an error, or neither when the clipboard offers no picture.
 * Many tests ask for the top-left 16 x 16 pixels, where red and blue marks show that the right
 * part was kept.
 */
#include "picture_source.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "db_lines.h"
#include "png_corner.h"
#include "test_folder.h"
#include "white_png.h"

namespace pixdeck {
namespace {

using common::testing::TestFolder;
using testing::white_png;

constexpr ColourValue kWhite = 0xFFFFFF;
constexpr ColourValue kRed = 0x0000FF;
constexpr ColourValue kBlue = 0xFF0000;

// The marks sit at (1, 0) and (0, 15), so a corner that was flipped, transposed or taken from
// another place fails. A picture given to this check has to carry them on white.
void expect_converted_corner(const QImage& picture) {
    const PicturePixels pixels = picture_pixels(compose_picture(picture));
    EXPECT_EQ(pixels.at(0, 0), kWhite);
    EXPECT_EQ(pixels.at(1, 0), kRed);
    EXPECT_EQ(pixels.at(0, 15), kBlue);
    EXPECT_EQ(pixels.at(15, 15), kWhite);
}

TEST(DecodePicture, KeepsTheTopLeftOfAPictureOverTheToolkitsLimit) {
    // Decoded whole at four bytes a pixel this would take 400 million bytes; the kept rectangle
    // needs 256 pixels.
    const QByteArray png = white_png(10000, 10000);
    const DecodedPicture picture = decode_picture(png, QRect(0, 0, 16, 16));
    ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
    EXPECT_EQ(picture.image.size(), QSize(16, 16));
    expect_converted_corner(picture.image);
}

// A PNG's corner read from its own rows gives the very pixels, in the very format, that the
// whole picture decoded gives there: every colour type and depth, palette and transparency,
// interlaced or not, pictures larger and smaller than the corner either way.
TEST(DecodePicture, ThePngCornerIsThePixelsOfTheWholePicture) {
    struct Kind {
        int colour_type;
        int depth;
        bool palette;
        bool transparency;
    };
    // PNG colour types: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGB with alpha. With six
    // sizes, plain and interlaced, the 14 kinds make 168 pictures.
    const Kind kinds[] = {{0, 1, false, false},  {0, 2, false, false},  {0, 4, false, false},
                          {0, 8, false, true},   {0, 16, false, false}, {2, 8, false, true},
                          {2, 16, false, false}, {3, 1, true, false},   {3, 4, true, true},
                          {3, 8, true, true},    {4, 8, false, false},  {4, 16, false, false},
                          {6, 8, false, false},  {6, 16, false, false}};
    // 17 x 3 is wider but lower than the corner and 5 x 30 the reverse; 1 x 1 leaves six of the
    // seven interlacing passes empty.
    const QSize sizes[] = {{40, 37}, {16, 16}, {17, 3}, {5, 30}, {1, 1}, {9, 9}};
    // A fixed seed makes the same pictures on each run, so a failure can be repeated.
    std::srand(7);
    for (const Kind& kind : kinds) {
        for (const QSize size : sizes) {
            for (const bool interlaced : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                             << "colour type " << kind.colour_type << ", depth " << kind.depth
                             << ", " << size.width() << " x " << size.height()
                             << (interlaced ? ", interlaced" : ""));
                const int channels = kind.colour_type == 2   ? 3
                                     : kind.colour_type == 4 ? 2
                                     : kind.colour_type == 6 ? 4
                                                             : 1;
                testing::PngPicture picture;
                picture.width = size.width();
                picture.height = size.height();
                picture.colour_type = kind.colour_type;
                picture.depth = kind.depth;
                picture.interlaced = interlaced;
                const int entries = 1 << std::min(kind.depth, 8);
                for (int y = 0; y < size.height(); ++y) {
                    // Rows are whole bytes, rounded up: 17 pixels of one bit take (17 + 7) / 8 =
                    // 3.
                    QByteArray row((size.width() * channels * kind.depth + 7) / 8, '\0');
                    for (char& byte : row) byte = static_cast<char>(std::rand());
                    // A palette index stays within the palette.
                    if (kind.palette && kind.depth == 8) {
                        // The palette built below has at most 16 entries, and the low four bits
                        // cannot go past them. Depths 1 and 4 need no mask, having just 2 and 16
                        // possible indices.
                        for (char& byte : row) byte = static_cast<char>(byte & 0x0f);
                    }
                    picture.rows.push_back(row);
                }
                if (kind.palette) {
                    for (int i = 0; i < std::min(entries, 16) * 3; ++i) {
                        picture.palette += static_cast<char>(std::rand());
                    }
                }
                if (kind.transparency) {
                    // The lengths are given because the zero bytes would otherwise end the
                    // strings. A palette gets an alpha for its first entries, here 0, 128 and 255,
                    // and the rest stay opaque; grey gets one 16-bit value that counts as
                    // transparent, 7, and RGB gets three, 7, 9 and 11.
                    picture.transparency = kind.colour_type == 3 ? QByteArray("\x00\x80\xff", 3)
                                           : kind.colour_type == 0
                                               ? QByteArray("\x00\x07", 2)
                                               : QByteArray("\x00\x07\x00\x09\x00\x0b", 6);
                }
                const QByteArray png = testing::encoded_png(picture);
                QByteArray bytes = png;
                // The buffer reads from bytes itself and makes no copy, so bytes must live as long
                // as it does.
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::ReadOnly);
                const QImage whole = QImageReader(&buffer, "png").read();
                ASSERT_FALSE(whole.isNull());
                // QImage::copy fills what lies outside the picture with blank pixels, so the
                // rectangle is first cut to the picture: 17 x 3 gives an expected corner of 16 x
                // 3.
                const QImage expected = whole.copy(QRect(0, 0, 16, 16).intersected(whole.rect()));

                // The reader above has moved the position, and the corner is read from the PNG's
                // first byte.
                buffer.seek(0);
                const std::optional<PngCorner> corner = read_png_corner(buffer, QSize(16, 16));
                ASSERT_TRUE(corner.has_value());
                // The size reported is the whole picture's, while the PNG handed back holds the
                // corner.
                EXPECT_EQ(corner->size, size);
                const QImage image = QImage::fromData(corner->png, "png");
                EXPECT_EQ(image.format(), expected.format());
                ASSERT_EQ(image.size(), expected.size());
                // The formats are compared on their own above; 16 bits a channel lets the pixels
                // of all these kinds be compared without rounding.
                EXPECT_EQ(image.convertToFormat(QImage::Format_RGBA64),
                          expected.convertToFormat(QImage::Format_RGBA64));
                // The picture the converter takes is that corner.
                const DecodedPicture decoded = decode_picture(png, kConvertedArea);
                ASSERT_TRUE(decoded.ok()) << decoded.error.toStdString();
                EXPECT_EQ(decoded.size, size);
                EXPECT_EQ(decoded.image, image);
            }
        }
    }
}

// A format that cannot decode a part alone (BMP) is decoded whole only up to the command line's
// bound when a part is asked for; the whole picture is still decoded when it is asked for.
TEST(DecodePicture, APartOfALargePictureDecodedOnlyWholeIsRefusedAboveTheBound) {
    // Each side is bounded on its own, not the number of pixels: 4097 x 2 is refused though it has
    // far fewer pixels than 4096 x 16.
    const struct {
        const char* name;
        QSize size;
        bool refused;
    } rows[] = {{"wider than the bound", {4097, 2}, true},
                {"taller than the bound", {2, 4097}, true},
                {"at the bound", {4096, 16}, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QImage image(row.size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QByteArray bmp;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "BMP"));
        const DecodedPicture part = decode_picture(bmp, kConvertedArea);
        if (row.refused) {
            EXPECT_EQ(part.error.toStdString(),
                      QStringLiteral("it is %1 x %2 pixels, larger than the 4096 x 4096 that are "
                                     "read")
                          .arg(row.size.width())
                          .arg(row.size.height())
                          .toStdString());
            EXPECT_TRUE(part.image.isNull());
        } else {
            ASSERT_TRUE(part.ok()) << part.error.toStdString();
            EXPECT_EQ(part.image.size(), QSize(16, 16));
        }
        const DecodedPicture whole = decode_picture(bmp);
        ASSERT_TRUE(whole.ok()) << whole.error.toStdString();
        EXPECT_EQ(whole.image.size(), row.size);
    }
}

// A PNG whose data is damaged or cut short before its corner is complete gives no corner of its
// own: the whole picture is read as before, and says what is wrong.
TEST(DecodePicture, APngDamagedBeforeItsCornerEndsIsRefusedAsAWhole) {
    const QByteArray png = white_png(64, 64);
    // The last byte of the one IDAT chunk's data, 4 bytes before its check sum, 12 before IEND.
    QByteArray changed = png;
    // This is the end of the zlib check value, so the pixel data itself is intact and the damage
    // shows in the checks alone.
    changed[png.size() - 17] = static_cast<char>(changed[png.size() - 17] ^ 0x01);
    // The header's width, 16 bytes in, made 65 without its check sum made again.
    QByteArray header_changed = png;
    // The width is four bytes, highest first, at 16 to 19, so the last one turns 64 into 65.
    header_changed[19] = 65;
    const struct {
        const char* name;
        QByteArray bytes;
    } rows[] = {{"a byte of the data changed", changed},
                {"the header changed", header_changed},
                {"cut in the data", png.left(60)},
                {"its header cut", png.left(20)}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QByteArray bytes = row.bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        // The corner reader gives up without a reason of its own; the error has to come from
        // decode_picture, as the checks after it require.
        EXPECT_FALSE(read_png_corner(buffer, QSize(16, 16)).has_value());
        const DecodedPicture picture = decode_picture(row.bytes, kConvertedArea);
        EXPECT_FALSE(picture.ok());
        EXPECT_TRUE(picture.image.isNull());
        EXPECT_FALSE(picture.error.isEmpty());
    }
}

TEST(DecodePicture, RefusesTooManyPixelsAndBrokenDataWithAReason) {
    const QByteArray png = white_png(64, 64);
    // The limit is 4032 pixels, one row fewer than the 4096 of the picture; an empty rectangle
    // asks for the whole of it.
    const DecodedPicture too_large = decode_picture(png, {}, 64 * 63);
    EXPECT_TRUE(too_large.image.isNull());
    EXPECT_EQ(too_large.error.toStdString(),
              "the picture is 64 x 64 pixels, more than can be read");

    const DecodedPicture broken = decode_picture(png.left(60), QRect(0, 0, 16, 16));
    EXPECT_TRUE(broken.image.isNull());
    EXPECT_FALSE(broken.error.isEmpty());

    const DecodedPicture whole = decode_picture(png);
    ASSERT_TRUE(whole.ok());
    EXPECT_EQ(whole.image.size(), QSize(64, 64));
}

// What the standard error receives while `read` runs.
template <typename Read>
std::string standard_error_of(Read read) {
    // Flushed before and after the swap, so that text written earlier goes to the real standard
    // error and text written by read goes to the file.
    std::fflush(stderr);
    // An array and not a literal, because mkstemp writes the name it chose into it. The file is
    // unlinked at once and lives on through the descriptor, so nothing stays in the folder.
    char name[] = "/tmp/pixdeck_stderr_XXXXXX";
    const int capture = ::mkstemp(name);
    EXPECT_GE(capture, 0);
    ::unlink(name);
    // A second descriptor keeps the real standard error open while dup2 puts the file in its
    // place; the later dup2 brings it back.
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(capture, STDERR_FILENO);
    read();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::string written(4096, '\0');
    // The file position stands after the text written, since duplicated descriptors share it;
    // pread reads from offset 0 regardless. At most 4096 bytes are returned.
    const ssize_t size = ::pread(capture, written.data(), written.size(), 0);
    ::close(capture);
    // pread gives -1 on failure, which would become a huge size if cast.
    written.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    return written;
}

// A broken picture is a reason in the result and nothing else: libpng's own "libpng error"
// and the plugins' warnings never reach the standard error, so only our message reaches the
// user; what others write there meanwhile still arrives.
TEST(DecodePicture, ABrokenPictureSaysNothingOnTheStandardError) {
    const QByteArray png = white_png(64, 64);
    for (const QByteArray& broken : {png.left(100), png.left(60), QByteArray("\x89PNG\r\n")}) {
        DecodedPicture picture;
        EXPECT_EQ(standard_error_of([&] { picture = decode_picture(broken, QRect(0, 0, 16, 16)); }),
                  "");
        EXPECT_FALSE(picture.ok());
        QMimeData mime;
        mime.setData("image/png", broken);
        EXPECT_EQ(standard_error_of([&] { picture = clipboard_picture(&mime); }), "");
        EXPECT_FALSE(picture.ok());
    }
    // The marker lines prove that the capture works; without them the empty results above could
    // come from a capture that catches nothing.
    EXPECT_EQ(standard_error_of([] {
                  std::fputs("before\n", stderr);
                  decode_picture(QByteArray("\x89PNG"));
                  std::fputs("after\n", stderr);
              }),
              "before\nafter\n");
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
        // Data that claims to be a PNG and is not gives an error, unlike a clipboard without a
        // picture, which gives none.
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
    for (const QMimeData* mime :
         {static_cast<const QMimeData*>(nullptr), static_cast<const QMimeData*>(new QMimeData)}) {
        // No clipboard data and empty data are not errors: ok() holds and the image is null, so a
        // caller has to look at both. The loop owns the allocated object, and deleting the null
        // pointer does nothing.
        const DecodedPicture none = clipboard_picture(mime);
        EXPECT_TRUE(none.ok());
        EXPECT_TRUE(none.image.isNull());
        delete mime;
    }
}

// The one reader of picture files: the window's bound is the clipboard's (a huge picture gives
// its corner), the command line's a side of its own; every refusal names the whole path.
TEST(ReadPictureFile, KeepsTheCornerWithinItsBoundAndNamesTheFileOfEveryFault) {
    const TestFolder folder;
    folder.write("huge.png", white_png(10000, 10000));
    folder.write("notes.png", "not a picture\n");
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.png"));

    const DecodedPicture corner = read_picture_file(folder.path("huge.png"), kConvertedArea);
    ASSERT_TRUE(corner.ok()) << corner.error.toStdString();
    EXPECT_EQ(corner.file, folder.path("huge.png"));
    expect_converted_corner(corner.image);

    struct Case {
        const char* name;
        int max_side;
        // Null where just the start of the message, with the path, is checked.
        const char* cause;
    };
    const Case cases[] = {
        {"huge.png", 4096, "it is 10000 x 10000 pixels, larger than the 4096 x 4096 that are read"},
        {"folder.png", 0, "it is not a regular file"},
        {"missing.png", 0, nullptr},
        {"notes.png", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedPicture refused = read_picture_file(folder.path(c.name), {}, c.max_side);
        EXPECT_TRUE(refused.image.isNull());
        const std::string start =
            "Cannot read the picture \"" + folder.path(c.name).toStdString() + "\": ";
        EXPECT_EQ(refused.error.toStdString().substr(0, start.size()), start);
        if (c.cause) {
            EXPECT_EQ(refused.error.toStdString(), start + c.cause + ".");
        }
    }
}

// A file manager copies a file as its address: one local file is read as a picture, several
// are refused, and an address that is no local file is no picture.
TEST(ClipboardPicture, ReadsTheOneLocalFileWhoseAddressItHolds) {
    const TestFolder folder;
    folder.write("huge.png", white_png(10000, 10000));
    folder.write("notes.png", "not a picture\n");
    const QUrl huge = QUrl::fromLocalFile(folder.path("huge.png"));
    {
        QMimeData mime;
        mime.setUrls({huge});
        mime.setText(folder.path("huge.png"));
        EXPECT_TRUE(offers_picture(&mime));
        const DecodedPicture picture = clipboard_picture(&mime);
        ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
        EXPECT_EQ(picture.file, folder.path("huge.png"));
        EXPECT_EQ(picture.image.size(), QSize(16, 16));
        expect_converted_corner(picture.image);
    }
    {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(folder.path("notes.png"))});
        const DecodedPicture picture = clipboard_picture(&mime);
        EXPECT_FALSE(picture.ok());
        EXPECT_NE(picture.error.indexOf(folder.path("notes.png")), -1)
            << picture.error.toStdString();
    }
    {
        QMimeData mime;
        // The addresses are counted, not compared, so one file listed twice is still 2 files.
        // offers_picture says no here, yet clipboard_picture gives a reason; for the web address
        // below there is neither a picture nor an error.
        mime.setUrls({huge, huge});
        EXPECT_FALSE(offers_picture(&mime));
        const DecodedPicture picture = clipboard_picture(&mime);
        EXPECT_EQ(picture.error.toStdString(), "it holds 2 files instead of one picture file");
    }
    {
        QMimeData mime;
        mime.setUrls({QUrl(QStringLiteral("https://example.org/huge.png"))});
        EXPECT_FALSE(offers_picture(&mime));
        const DecodedPicture picture = clipboard_picture(&mime);
        EXPECT_TRUE(picture.ok());
        EXPECT_TRUE(picture.image.isNull());
    }
}

TEST(ComposePicture, AlphaOverTheBackgroundAndThePictureAtItsOrigin) {
    QImage picture(20, 20, QImage::Format_ARGB32);
    // Red with alpha 0, so a blend that ignored alpha would turn the background red.
    picture.fill(QColor(255, 0, 0, 0));
    picture.setPixelColor(0, 0, QColor(0, 0, 255, 255));
    picture.setPixelColor(4, 4, QColor(0, 0, 0, 128));
    picture.setPixelColor(19, 19, QColor(0, 0, 255, 255));

    const PicturePixels at_corner = picture_pixels(compose_picture(picture));
    EXPECT_EQ(at_corner.at(0, 0), kBlue);
    EXPECT_EQ(at_corner.at(1, 1), kWhite);  // alpha 0 shows the background, not its colour
    const Rgb half = rgb_of(at_corner.at(4, 4));
    // Black at alpha 128 over white leaves 255 * (255 - 128) / 255 = 127; the tolerance of 1
    // allows for rounding.
    EXPECT_NEAR(half.red, 127, 1);

    // The origin is the picture's pixel that lands at (0, 0): (4, 4) moves there, and (19, 19),
    // outside the corner before, arrives at (15, 15).
    const PicturePixels shifted = picture_pixels(compose_picture(picture, {4, 4}));
    EXPECT_NEAR(rgb_of(shifted.at(0, 0)).red, 127, 1);
    EXPECT_EQ(shifted.at(15, 15), kBlue);
}

}  // namespace
}  // namespace pixdeck
