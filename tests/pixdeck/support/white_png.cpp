/*
 * Builds PNG files by hand for the picture tests, chunk by chunk, with zlib for the compression
 * and checksums. One path streams a nearly white RGB picture through deflate row by row. The other
 * takes packed rows, splits them into passes, filters each row, compresses the whole and cuts it
 * into small IDAT chunks. Both write the signature, then the header, then the data and the end
 * chunk through append_chunk, in the order that the format asks for.
 */
#include "white_png.h"

#include <zlib.h>

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdlib>

namespace pixdeck::testing {

namespace {

// Writes length, type, data and checksum. The length counts the data alone, while the checksum
// covers type and data: an empty IEND has length 0 and a checksum over its four letters. The type
// must have four characters, as that many are read.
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

}  // namespace

// Rows are compressed as they are made, so that a picture far larger than memory allows to hold
// decoded costs only its compressed bytes.
QByteArray white_png(int width, int height) {
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // The bytes not set below stay 0: the standard compression and filter methods, and no
    // interlacing.
    QByteArray header(13, '\0');
    qToBigEndian(static_cast<quint32>(width), header.data());
    qToBigEndian(static_cast<quint32>(height), header.data() + 4);
    header[8] = 8;  // bits per channel
    header[9] = 2;  // RGB
    append_chunk(png, "IHDR", header);

    // One filter byte and three bytes per pixel: a width of 100 gives 301.
    const qsizetype row_size = 1 + 3 * static_cast<qsizetype>(width);
    QByteArray white_row(row_size, '\xff');
    white_row[0] = 0;  // no filter
    QByteArray first_row = white_row;
    // Pixel x begins at byte 1 + 3 * x, so pixel 1 takes bytes 4 to 6. The picture must therefore
    // be at least two pixels wide.
    first_row[1 + 3 * 1] = '\xff';
    first_row[1 + 3 * 1 + 1] = 0;
    first_row[1 + 3 * 1 + 2] = 0;
    // Pixel 20 takes bytes 61 to 63, and a row of 20 pixels ends at byte 60. Clearing red and
    // green leaves the blue byte at 0xff.
    if (width > 20) {
        first_row[1 + 3 * 20] = 0;
        first_row[1 + 3 * 20 + 1] = 0;
    }
    QByteArray row_15 = white_row;
    row_15[1] = 0;
    row_15[2] = 0;

    z_stream stream{};
    deflateInit(&stream, Z_BEST_SPEED);
    QByteArray compressed;
    QByteArray out(1 << 16, '\0');
    for (int y = 0; y < height; ++y) {
        const QByteArray& row = y == 0 ? first_row : y == 15 ? row_15 : white_row;
        // The cast is there because zlib's input pointer is not const by default; deflate only
        // reads from it.
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.constData()));
        stream.avail_in = static_cast<uInt>(row.size());
        // The last row must finish the stream, or the data would lack its end and checksum.
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        // A full output buffer means that more may be waiting, so deflate is called again. Space
        // left over means that this row has been taken in whole and, on the last row, that the
        // stream is complete.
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

namespace {

// Samples per pixel: types 0 (grey) and 3 (palette index) have one and fall to the default.
int channels_of(int colour_type) {
    switch (colour_type) {
        case 2:
            return 3;
        case 4:
            return 2;
        case 6:
            return 4;
        default:
            return 1;
    }
}

// The bits of pixel `x` of a packed row, as a number (at most 64 bits).
quint64 pixel_at(const QByteArray& row, int x, int bits) {
    quint64 value = 0;
    // Pixels are packed from the high bit of each byte down. With 2 bits per pixel, pixel 3 starts
    // at bit 6 and is read with shifts of 1 and 0, the two lowest bits of byte 0.
    const qint64 first = qint64{x} * bits;
    for (int bit = 0; bit < bits; ++bit) {
        const qint64 at = first + bit;
        const int byte = static_cast<uchar>(row[static_cast<qsizetype>(at / 8)]);
        value = (value << 1) | static_cast<quint64>((byte >> (7 - at % 8)) & 1);
    }
    return value;
}

// The reverse of pixel_at. It sets bits but clears none, so the row must start out as zeros. With
// 4 bits, value 5 at pixel 1 sets bits 5 and 7 of byte 0, which gives 0x05.
void put_pixel(QByteArray& row, int x, int bits, quint64 value) {
    const qint64 first = qint64{x} * bits;
    for (int bit = 0; bit < bits; ++bit) {
        const qint64 at = first + bit;
        if ((value >> (bits - 1 - bit)) & 1) {
            row[static_cast<qsizetype>(at / 8)] =
                static_cast<char>(row[static_cast<qsizetype>(at / 8)] | (0x80 >> (at % 8)));
        }
    }
}

// Picks whichever of left (a), above (b) and above left (c) is nearest to a + b - c. For 10, 20
// and 15 the estimate is 15, so c wins. Ties go to a, then b; a decoder uses the same order, and
// any other would spoil the pixels.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// `row` filtered with filter `type` against the row before it, the filter byte first.
QByteArray filtered(const QByteArray& row, const QByteArray& before, int type, int step) {
    QByteArray out(row.size() + 1, '\0');
    out[0] = static_cast<char>(type);
    for (qsizetype i = 0; i < row.size(); ++i) {
        const int raw = static_cast<uchar>(row[i]);
        // There is nothing to the left of the first pixel, nor above the first row of a pass, so
        // those neighbours count as 0.
        const int a = i >= step ? static_cast<uchar>(row[i - step]) : 0;
        const int b = before.isEmpty() ? 0 : static_cast<uchar>(before[i]);
        const int c = i >= step && !before.isEmpty() ? static_cast<uchar>(before[i - step]) : 0;
        const int predicted = type == 1   ? a
                              : type == 2 ? b
                              : type == 3 ? (a + b) / 2
                              : type == 4 ? paeth(a, b, c)
                                          : 0;
        // The difference wraps at 256: raw 3 with prediction 5 is stored as 254, and a decoder
        // gets 3 back by adding 5.
        out[i + 1] = static_cast<char>((raw - predicted) & 0xff);
    }
    return out;
}

}  // namespace

QByteArray encoded_png(const PngPicture& picture) {
    const int bits = channels_of(picture.colour_type) * picture.depth;
    // Filters look back whole bytes, and at least one: 48 bits per pixel give 6, and 1 bit per
    // pixel gives 1.
    const int step = std::max(1, bits / 8);
    struct Pass {
        int x, y, dx, dy;
    };
    const std::vector<Pass> passes =
        picture.interlaced
            ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
            : std::vector<Pass>{{0, 0, 1, 1}};
    QByteArray data;
    int filter = 0;
    for (const Pass& pass : passes) {
        // Rounds up the pixels the pass takes from a row. At width 10, the pass from column 4 in
        // steps of 8 gets (10 - 4 + 7) / 8 = 1, and the one from column 0 gets 2.
        const int width =
            picture.width > pass.x ? (picture.width - pass.x + pass.dx - 1) / pass.dx : 0;
        // A pass without columns adds nothing to the data, not even filter bytes.
        if (width == 0) continue;
        const qsizetype row_size = (qsizetype{width} * bits + 7) / 8;
        // Starts empty for each pass, because a filter must not look back into the pass before.
        QByteArray before;
        for (int y = pass.y; y < picture.height; y += pass.dy) {
            QByteArray row(row_size, '\0');
            for (int i = 0; i < width; ++i) {
                put_pixel(row, i, bits,
                          pixel_at(picture.rows[static_cast<std::size_t>(y)], pass.x + i * pass.dx,
                                   bits));
            }
            // The counter runs on from pass to pass, so even passes of a single row get different
            // filters.
            data += filtered(row, before, filter++ % 5, step);
            // Keeps the unfiltered row, which is what the next row's prediction is made from.
            before = row;
        }
    }
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header(13, '\0');
    qToBigEndian(static_cast<quint32>(picture.width), header.data());
    qToBigEndian(static_cast<quint32>(picture.height), header.data() + 4);
    header[8] = static_cast<char>(picture.depth);
    header[9] = static_cast<char>(picture.colour_type);
    header[12] = picture.interlaced ? 1 : 0;
    append_chunk(png, "IHDR", header);
    // The palette must come before the transparency, and both before the picture data.
    if (!picture.palette.isEmpty()) append_chunk(png, "PLTE", picture.palette);
    if (!picture.transparency.isEmpty()) append_chunk(png, "tRNS", picture.transparency);
    // The size goes in as the most that could be needed and comes back as the bytes really used,
    // to which the buffer is then cut.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    QByteArray packed(static_cast<qsizetype>(size), '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size,
             reinterpret_cast<const Bytef*>(data.constData()), static_cast<uLong>(data.size()));
    packed.truncate(static_cast<qsizetype>(size));
    // A decoder joins the chunks into one stream: 700 packed bytes become chunks of 300, 300 and
    // 100.
    for (qsizetype at = 0; at < packed.size(); at += 300) {
        append_chunk(png, "IDAT", packed.mid(at, 300));
    }
    append_chunk(png, "IEND", {});
    return png;
}

}  // namespace pixdeck::testing
