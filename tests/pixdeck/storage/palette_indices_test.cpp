/*
 * Checks that palette_indices gives the indices stored in a PNG, BMP or GIF file and not ones
 * worked back from its colours. A fixed pattern of four indices is written to files, by QImage or
 * by a small GIF writer built here, read with read_picture_file, passed with the path to
 * palette_indices, and compared pixel by pixel. GIFs made by the convert program are instead held
 * against the colours Qt decodes from them. The last test covers files that must be refused with a
 * reason.
 */
#include "palette_indices.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "picture_source.h"
#include "test_folder.h"

namespace pixdeck {
namespace {

using common::testing::TestFolder;

// Red twice, so that a reader that maps colours back to indices cannot tell 0 from 1.
const QList<QRgb> kPalette = {qRgb(255, 0, 0), qRgb(255, 0, 0), qRgba(0, 0, 0, 0), qRgb(0, 0, 255)};

// Pixels next to each other differ in both directions, so a shifted, mirrored or wrongly ordered
// row is noticed: row 0 starts 0, 3, 2, 1 and row 1 starts 1, 0, 3, 2.
int pattern(int x, int y) { return (x * 3 + y) % 4; }

QImage indexed_picture(int width, int height) {
    QImage image(width, height, QImage::Format_Indexed8);
    // The table has to be set before the pixels: in this format setPixel takes an index and
    // refuses one beyond the table.
    image.setColorTable(kPalette);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.setPixel(x, y, static_cast<uint>(pattern(x, y)));
    }
    return image;
}

// A GIF of four colours whose data is a clear code before every index, so that each code is a
// root of three bits; rows stored in interlaced order when asked.
QByteArray hand_made_gif(int width, int height, bool interlaced, int frame_width = 0) {
    if (frame_width == 0) frame_width = width;
    QByteArray gif("GIF89a");
    const auto word = [&gif](int value) {
        gif.append(static_cast<char>(value & 0xFF));
        gif.append(static_cast<char>(value >> 8));
    };
    word(width);
    word(height);
    gif.append(static_cast<char>(0x81));  // a screen palette of 4 colours
    gif.append(2, '\0');
    for (const QRgb colour : kPalette) {
        gif.append(static_cast<char>(qRed(colour)));
        gif.append(static_cast<char>(qGreen(colour)));
        gif.append(static_cast<char>(qBlue(colour)));
    }
    gif.append(',');
    word(0);
    word(0);
    word(frame_width);
    word(height);
    // Without the 0x80 bit the frame has no palette of its own and uses the screen's.
    gif.append(static_cast<char>(interlaced ? 0x40 : 0));
    gif.append(2);  // the smallest code size: clear is 4, end 5
    std::vector<int> rows;
    // Interlaced rows come in four passes: for 19 rows 0, 8, 16, then 4, 12, then 2, 6, 10, 14,
    // 18, then the odd ones. A plain GIF uses the first pass with step 1 and stops.
    for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
        for (int y = interlaced ? start : 0; y < height; y += interlaced ? step : 1) {
            rows.push_back(y);
        }
        if (!interlaced) break;
    }
    QByteArray data;
    std::uint32_t bits = 0;
    int held = 0;
    // Codes are packed from the lowest bit up and leave as soon as a byte is full. The first
    // pixels give the codes 4, 0, 4: after the third, 9 bits are held, the byte 0x04 goes out and
    // one bit stays.
    const auto code = [&](int value) {
        bits |= static_cast<std::uint32_t>(value) << held;
        held += 3;
        while (held >= 8) {
            data.append(static_cast<char>(bits & 0xFF));
            bits >>= 8;
            held -= 8;
        }
    };
    for (const int y : rows) {
        for (int x = 0; x < frame_width; ++x) {
            code(4);
            code(pattern(x, y));
        }
    }
    code(5);
    if (held > 0) data.append(static_cast<char>(bits & 0xFF));
    // A length byte precedes each block, so a block holds at most 255 bytes; a length of 0 ends
    // the data.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        gif.append(static_cast<char>(block.size()));
        gif.append(block);
    }
    gif.append('\0');
    gif.append(';');
    return gif;
}

PaletteIndices indices_of(const QString& path, QRect keep = {}) {
    const DecodedPicture picture = read_picture_file(path, keep);
    // EXPECT and not ASSERT, since ASSERT returns without a value and this function has one to
    // give.
    EXPECT_TRUE(picture.ok()) << picture.error.toStdString();
    return palette_indices(path, picture.image);
}

// An ASSERT here leaves this function and not the calling test. Palette values have red in the low
// byte, so red is 255 and blue 16711680; a file may carry more entries than the four asked for.
void expect_pattern(const PaletteIndices& read, int width, int height) {
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.width, width);
    EXPECT_EQ(read.height, height);
    ASSERT_GE(read.palette.size(), 4u);
    EXPECT_EQ(read.palette[0], 255);
    EXPECT_EQ(read.palette[1], 255);
    EXPECT_EQ(read.palette[3], 16711680);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            ASSERT_EQ(read.at(x, y), pattern(x, y)) << "pixel (" << x << ", " << y << ")";
        }
    }
}

// Each kind of picture with a palette, whole and as the top-left corner that --convert reads.
TEST(PaletteIndices, AreThePicturesOwnIndices) {
    const TestFolder folder;
    // 35 is not a multiple of 4, so the BMP's rows end in padding that must not be read as pixels.
    const QImage picture = indexed_picture(35, 19);
    ASSERT_TRUE(picture.save(folder.path("sprite.png")));
    ASSERT_TRUE(picture.save(folder.path("sprite.bmp")));
    folder.write("sprite.gif", hand_made_gif(35, 19, false));
    folder.write("interlaced.gif", hand_made_gif(35, 19, true));
    for (const char* name : {"sprite.png", "sprite.bmp", "sprite.gif", "interlaced.gif"}) {
        SCOPED_TRACE(name);
        expect_pattern(indices_of(folder.path(name)), 35, 19);
        const PaletteIndices corner = indices_of(folder.path(name), kConvertedArea);
        ASSERT_TRUE(corner.ok()) << corner.error.toStdString();
        ASSERT_GE(corner.width, 16);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) ASSERT_EQ(corner.at(x, y), pattern(x, y));
        }
    }
    // The hand-made GIFs are GIFs as the toolkit reads them too.
    const QImage decoded(folder.path("interlaced.gif"));
    ASSERT_EQ(decoded.size(), QSize(35, 19));
    // Pixel (2, 5) has index 3, blue, and lies in the last interlacing pass; the mask drops alpha.
    EXPECT_EQ(decoded.pixel(2, 5) & 0xFFFFFF, kPalette[pattern(2, 5)] & 0xFFFFFF);
}

// A GIF as a drawing program writes one, LZW codes of every length: its indices give the very
// colours the toolkit decodes.
TEST(PaletteIndices, GifOfManyColoursMatchesTheToolkitsColours) {
    const TestFolder folder;
    QImage picture(61, 33, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, qRgb((x * 37) % 256, (y * 59) % 256, ((x ^ y) * 13) % 256));
        }
    }
    ASSERT_TRUE(picture.save(folder.path("many.png")));
    for (const QString& interlace : {QStringLiteral("None"), QStringLiteral("GIF")}) {
        SCOPED_TRACE(interlace.toStdString());
        const QString gif = folder.path(interlace + ".gif");
        // This needs ImageMagick's convert on the path; execute returns a negative number when it
        // cannot be started, which fails the test.
        ASSERT_EQ(
            QProcess::execute(QStringLiteral("convert"), {folder.path("many.png"), "-colors", "200",
                                                          "-interlace", interlace, gif}),
            0);
        const PaletteIndices read = indices_of(gif);
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        const QImage decoded(gif);
        ASSERT_EQ(QSize(read.width, read.height), decoded.size());
        std::vector<bool> used(256);
        for (int y = 0; y < read.height; ++y) {
            for (int x = 0; x < read.width; ++x) {
                const QRgb colour = decoded.pixel(x, y);
                ASSERT_LT(static_cast<std::size_t>(read.at(x, y)), read.palette.size());
                // QRgb has red above green above blue, the palette the reverse, so the colour is
                // put together anew.
                ASSERT_EQ(read.palette[static_cast<std::size_t>(read.at(x, y))],
                          qRed(colour) | qGreen(colour) << 8 | qBlue(colour) << 16)
                    << "pixel (" << x << ", " << y << ")";
                used[static_cast<std::size_t>(read.at(x, y))] = true;
            }
        }
        // Guards against a picture that uses too few indices for the comparison to mean much.
        EXPECT_GT(std::count(used.begin(), used.end(), true), 100);
    }
}

TEST(PaletteIndices, PicturesWithoutIndicesAreRefusedSayingWhy) {
    const TestFolder folder;
    ASSERT_TRUE(indexed_picture(16, 16)
                    .convertToFormat(QImage::Format_RGB32)
                    .save(folder.path("true_colour.png")));
    const QByteArray gif = hand_made_gif(16, 16, false);
    // The last 2 bytes close the data and the file, so this also takes 10 bytes of the one data
    // block, the end code among them. Its length byte still promises 193 bytes.
    folder.write("cut_short.gif", gif.left(gif.size() - 12));
    // A frame 8 pixels wide on a screen of 16 leaves half the pixels without an index.
    folder.write("narrow_frame.gif", hand_made_gif(16, 16, false, 8));
    const struct {
        const char* name;
        const char* cause;
    } cases[] = {{"true_colour.png", "it has no palette"},
                 {"cut_short.gif", "its picture data is broken"},
                 {"narrow_frame.gif", "its first frame covers only part of the picture"}};
    for (const auto& fault : cases) {
        SCOPED_TRACE(fault.name);
        const QString path = folder.path(fault.name);
        const DecodedPicture picture = read_picture_file(path);
        // A GIF cut short may still decode in part; the indices are refused all the same.
        const PaletteIndices read = palette_indices(path, picture.image);
        EXPECT_FALSE(read.ok());
        EXPECT_TRUE(read.indices.empty());
        EXPECT_TRUE(read.error.contains(path)) << read.error.toStdString();
        EXPECT_TRUE(read.error.contains(fault.cause)) << read.error.toStdString();
    }
}

}  // namespace
}  // namespace pixdeck
