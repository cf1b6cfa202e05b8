/*
 * Builds the bytes of a PNG while only the compressed data grows in memory. white_png writes the
 * signature and the IHDR chunk, feeds prepared rows one at a time through a single zlib stream,
 * and stores the result as one IDAT chunk before IEND. append_chunk frames all three.
 */
#include "white_png.h"

#include <zlib.h>

#include <QtEndian>

namespace pixdeck::testing {

namespace {

// The length counts the data alone, while the CRC covers the type and the data; body joins those
// two so that one crc32 call spans both.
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
    QByteArray header(13, '\0');
    qToBigEndian(static_cast<quint32>(width), header.data());
    qToBigEndian(static_cast<quint32>(height), header.data() + 4);
    header[8] = 8;  // bits per channel
    header[9] = 2;  // RGB
    append_chunk(png, "IHDR", header);

    // A filter byte leads each row, so pixel x starts at byte 1 + 3 * x: x = 20 takes bytes 61 to
    // 63, which a 21-pixel row of 64 bytes just holds.
    const qsizetype row_size = 1 + 3 * static_cast<qsizetype>(width);
    QByteArray white_row(row_size, '\xff');
    white_row[0] = 0;  // no filter
    QByteArray first_row = white_row;
    // Written without a width check, so the width must be at least 2.
    first_row[1 + 3 * 1] = '\xff';
    first_row[1 + 3 * 1 + 1] = 0;
    first_row[1 + 3 * 1 + 2] = 0;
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
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.constData()));
        stream.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        // A full output buffer may mean that zlib holds more, so the call repeats until it leaves
        // room.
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

}  // namespace pixdeck::testing
