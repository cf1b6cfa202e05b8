// The picture format an output's name chooses, and pictures encoded in it.
#include "common/images/picture_format.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

namespace common {
namespace {

TEST(PictureFormat, ComesFromTheSuffixAndIsPngForStandardOutput) {
    struct Case {
        const char* path;
        const char* format;
    };
    const Case cases[] = {
        {"-", "png"},          {"field.png", "png"},
        {"FIELD.PNG", "png"},  // the suffix in any case
        {"sheet.bmp", "bmp"},  {"/tmp/a.b/field.Bmp", "bmp"},
        {"field.png.txt", ""},  // only the last suffix counts
        {"field.xyz", ""},     {"field", ""},
        {"png", ""},  // a name without a suffix, however it reads
        {"./-", ""},  // only "-" itself stands for standard output
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(picture_format(QString::fromUtf8(c.path)), QByteArray(c.format));
        EXPECT_EQ(can_write_picture(QString::fromUtf8(c.path)), *c.format != '\0');
    }
}

TEST(EncodePicture, WritesThePixelsInTheChosenFormat) {
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    picture.setPixel(2, 1, qRgb(255, 0, 0));
    for (const char* path : {"-", "out.png", "out.bmp"}) {
        SCOPED_TRACE(path);
        const EncodedPicture encoded = encode_picture(QString::fromUtf8(path), picture);
        ASSERT_TRUE(encoded.error.isEmpty()) << encoded.error.toStdString();
        QBuffer buffer;
        buffer.setData(encoded.bytes);
        QImageReader reader(&buffer);
        EXPECT_EQ(reader.format(), picture_format(QString::fromUtf8(path)));
        const QImage back = reader.read().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(back, picture);
    }
}

TEST(EncodePicture, GivesTheWritersCauseForANameWithNoFormat) {
    QImage picture(1, 1, QImage::Format_RGB32);
    picture.fill(0);
    const EncodedPicture encoded = encode_picture(QStringLiteral("out.xyz"), picture);
    EXPECT_FALSE(encoded.error.isEmpty());
    EXPECT_TRUE(encoded.bytes.isEmpty());
}

// A format that only a plugin writes is still written after the plugins were set aside for
// another output; PNG is written without them.
TEST(SetPluginsAside, KeepsThePluginsForTheirFormatsAndWritesPngWithout) {
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(qRgb(200, 100, 0));
    picture.setPixel(1, 2, qRgb(0, 0, 255));
    if (QImageWriter::supportedImageFormats().contains("jpeg")) {
        set_plugins_aside_for(QStringLiteral("out.jpg"));
        const EncodedPicture jpeg = encode_picture(QStringLiteral("out.jpg"), picture);
        EXPECT_TRUE(jpeg.error.isEmpty()) << jpeg.error.toStdString();
        EXPECT_EQ(QImage::fromData(jpeg.bytes, "jpeg").size(), picture.size());
    }
    set_plugins_aside_for(QStringLiteral("out.png"));
    const EncodedPicture png = encode_picture(QStringLiteral("out.png"), picture);
    ASSERT_TRUE(png.error.isEmpty()) << png.error.toStdString();
    EXPECT_EQ(QImage::fromData(png.bytes, "png").convertToFormat(QImage::Format_RGB32), picture);
}

}  // namespace
}  // namespace common
