#include "png_corner.h"

#include <zlib.h>

#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pixdeck {

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qint64 kSignatureSize = 8;
// The most bytes of the chunks kept beside the pixels (palette, transparency, colour space).
constexpr qint64 kMostKeptChunkBytes = qint64{1} << 20;
// Read and inflated in pieces of this size, whatever the size of a chunk.
constexpr qint64 kPiece = 64 * 1024;

// The chunks that say what the pixels' values are; the rest (text, time, resolution) change no
// pixel of the corner.
bool changes_pixels(const QByteArray& type) {
    static const std::array<QByteArray, 7> kept{"PLTE", "tRNS", "gAMA", "cHRM",
                                                "sRGB", "iCCP", "sBIT"};
    return std::find(kept.begin(), kept.end(), type) != kept.end();
}

// The header's facts that the rows depend on.
struct Header {
    quint32 width = 0;
    quint32 height = 0;
    quint8 depth = 0;
    quint8 colour_type = 0;
    bool interlaced = false;

    // Bits of one pixel, or 0 for a combination PNG does not allow.
    int pixel_bits() const {
        const auto allowed = [this](std::initializer_list<int> depths) {
            return std::find(depths.begin(), depths.end(), depth) != depths.end();
        };
        switch (colour_type) {
            case 0:
                return allowed({1, 2, 4, 8, 16}) ? depth : 0;
            case 2:
                return allowed({8, 16}) ? 3 * depth : 0;
            case 3:
                return allowed({1, 2, 4, 8}) ? depth : 0;
            case 4:
                return allowed({8, 16}) ? 2 * depth : 0;
            case 6:
                return allowed({8, 16}) ? 4 * depth : 0;
            default:
                return 0;
        }
    }
};

// One pass of the rows (the whole picture when it is not interlaced): where its pixels start
// and how far apart they stand.
struct Pass {
    quint32 x = 0;
    quint32 y = 0;
    quint32 dx = 1;
    quint32 dy = 1;
};

constexpr std::array<Pass, 7> kAdam7{{{0, 0, 8, 8},
                                      {4, 0, 8, 8},
                                      {0, 4, 4, 8},
                                      {2, 0, 4, 4},
                                      {0, 2, 2, 4},
                                      {1, 0, 2, 2},
                                      {0, 1, 1, 2}}};

// How many pixels of a side of `size` a pass takes that starts at `start` and steps by `step`.
quint64 pass_side(quint64 size, quint32 start, quint32 step) {
    return size > start ? (size - start + step - 1) / step : 0;
}

// The bytes of a filtered row of `pixels` pixels, its filter byte included; none for none.
quint64 row_bytes(quint64 pixels, int pixel_bits) {
    return pixels == 0 ? 0 : 1 + (pixels * static_cast<quint64>(pixel_bits) + 7) / 8;
}

// The rows of one pass in the picture's data, and the part of them that the corner keeps.
struct PassRows {
    quint64 rows = 0;        // rows of the pass in the whole picture
    quint64 row_size = 0;    // bytes of each
    quint64 kept_rows = 0;   // the first rows, that the corner holds
    quint64 kept_bytes = 0;  // the first bytes of each of those
};

// Takes the rows that the data inflates to and keeps of each the bytes of the corner.
class RowCutter {
  public:
    RowCutter(const Header& header, QSize corner) {
        const int bits = header.pixel_bits();
        const quint64 corner_width = std::min<quint64>(header.width, corner.width());
        const quint64 corner_height = std::min<quint64>(header.height, corner.height());
        const auto passes = header.interlaced ? std::vector<Pass>(kAdam7.begin(), kAdam7.end())
                                              : std::vector<Pass>{Pass{}};
        for (const Pass& pass : passes) {
            PassRows rows;
            const quint64 width = pass_side(header.width, pass.x, pass.dx);
            rows.rows = width == 0 ? 0 : pass_side(header.height, pass.y, pass.dy);
            rows.row_size = row_bytes(width, bits);
            const quint64 kept_width = pass_side(corner_width, pass.x, pass.dx);
            rows.kept_rows = kept_width == 0 ? 0 : pass_side(corner_height, pass.y, pass.dy);
            rows.kept_bytes = row_bytes(kept_width, bits);
            rows_left_ += rows.kept_rows;
            passes_.push_back(rows);
        }
        skip_empty_passes();
    }

    // Whether every row of the corner is in.
    bool done() const { return rows_left_ == 0; }
    const QByteArray& kept() const { return kept_; }

    // Takes the next bytes of the inflated data.
    void take(const unsigned char* bytes, quint64 count) {
        while (count > 0 && !done()) {
            const PassRows& pass = passes_[pass_];
            const quint64 step = std::min(count, pass.row_size - offset_);
            if (row_ < pass.kept_rows && offset_ < pass.kept_bytes) {
                const quint64 kept = std::min(step, pass.kept_bytes - offset_);
                kept_.append(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(kept));
            }
            bytes += step;
            count -= step;
            offset_ += step;
            if (offset_ < pass.row_size) continue;
            offset_ = 0;
            if (row_ < pass.kept_rows) --rows_left_;
            if (++row_ == pass.rows) {
                row_ = 0;
                ++pass_;
                skip_empty_passes();
            }
        }
    }

  private:
    void skip_empty_passes() {
        while (pass_ < passes_.size() && passes_[pass_].rows == 0) ++pass_;
    }

    std::vector<PassRows> passes_;
    std::size_t pass_ = 0;
    quint64 row_ = 0;
    quint64 offset_ = 0;
    quint64 rows_left_ = 0;
    QByteArray kept_;
};

// Inflates the picture's data as it comes, chunk by chunk.
class Inflater {
  public:
    Inflater() { ok_ = inflateInit(&stream_) == Z_OK; }
    ~Inflater() {
        if (ok_) inflateEnd(&stream_);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Inflates `input` into `rows`; false when the data is damaged or ends before the corner.
    bool feed(const QByteArray& input, RowCutter& rows) {
        if (!ok_) return false;
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
        stream_.avail_in = static_cast<uInt>(input.size());
        std::array<unsigned char, kPiece> out;
        // A full output buffer may leave more output behind, even with no input left.
        do {
            stream_.next_out = out.data();
            stream_.avail_out = static_cast<uInt>(out.size());
            const int status = inflate(&stream_, Z_NO_FLUSH);
            rows.take(out.data(), out.size() - stream_.avail_out);
            if (status == Z_STREAM_END) return rows.done();
            if (status != Z_OK && status != Z_BUF_ERROR) return false;
        } while (!rows.done() && (stream_.avail_in > 0 || stream_.avail_out == 0));
        return true;
    }

  private:
    z_stream stream_{};
    bool ok_ = false;
};

void append_chunk(QByteArray& png, const char* type, const QByteArray& data) {
    const auto length = qToBigEndian(static_cast<quint32>(data.size()));
    png.append(reinterpret_cast<const char*>(&length), 4);
    const QByteArray typed = QByteArray(type, 4) + data;
    png.append(typed);
    const auto crc = qToBigEndian(static_cast<quint32>(crc32(
        0, reinterpret_cast<const Bytef*>(typed.constData()), static_cast<uInt>(typed.size()))));
    png.append(reinterpret_cast<const char*>(&crc), 4);
}

quint32 big_endian_at(const QByteArray& bytes, qsizetype at) {
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

}  // namespace

std::optional<PngCorner> read_png_corner(QIODevice& device, QSize corner) {
    if (corner.isEmpty() || device.read(kSignatureSize) != QByteArray(kSignature, kSignatureSize)) {
        return std::nullopt;
    }
    Header header;
    QByteArray ihdr;
    QByteArray kept_chunks;
    Inflater inflater;
    std::optional<RowCutter> rows;
    bool in_data = false;
    while (true) {
        const QByteArray head = device.read(8);
        if (head.size() != 8) return std::nullopt;
        const quint32 length = big_endian_at(head, 0);
        const QByteArray type = head.mid(4);
        if (length > 0x7fffffffU) return std::nullopt;
        if (ihdr.isEmpty() && type != "IHDR") return std::nullopt;
        if (type == "IDAT") {
            if (!rows) return std::nullopt;
            in_data = true;
            uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.constData()), 4);
            // The chunk that completes the corner is read to its end all the same, so that its
            // check sum proves the bytes the corner was made of.
            for (qint64 left = length; left > 0;) {
                const QByteArray piece = device.read(std::min(left, kPiece));
                if (piece.isEmpty()) return std::nullopt;
                left -= piece.size();
                crc = crc32(crc, reinterpret_cast<const Bytef*>(piece.constData()),
                            static_cast<uInt>(piece.size()));
                if (!rows->done() && !inflater.feed(piece, *rows)) return std::nullopt;
            }
            const QByteArray stored = device.read(4);
            if (stored.size() != 4 || big_endian_at(stored, 0) != crc) return std::nullopt;
            if (rows->done()) break;
            continue;
        }
        // The data's chunks stand together; anything after them before the corner is complete
        // means the data ended too soon.
        if (in_data) return std::nullopt;
        if (type == "IHDR") {
            if (!ihdr.isEmpty() || length != 13) return std::nullopt;
            ihdr = device.read(13);
            const QByteArray stored = device.read(4);
            const QByteArray typed = type + ihdr;
            if (ihdr.size() != 13 || stored.size() != 4 ||
                big_endian_at(stored, 0) != crc32(0,
                                                  reinterpret_cast<const Bytef*>(typed.constData()),
                                                  static_cast<uInt>(typed.size()))) {
                return std::nullopt;
            }
            header.width = big_endian_at(ihdr, 0);
            header.height = big_endian_at(ihdr, 4);
            header.depth = static_cast<quint8>(ihdr[8]);
            header.colour_type = static_cast<quint8>(ihdr[9]);
            // Compression and filter method 0 are the only ones; interlace 0 or 1.
            if (ihdr[10] != 0 || ihdr[11] != 0 || (ihdr[12] != 0 && ihdr[12] != 1)) {
                return std::nullopt;
            }
            header.interlaced = ihdr[12] == 1;
            if (header.width == 0 || header.height == 0 || header.pixel_bits() == 0) {
                return std::nullopt;
            }
            rows.emplace(header, corner);
            continue;
        }
        const qint64 whole = qint64{length} + 4;
        if (changes_pixels(type)) {
            if (kept_chunks.size() + 8 + whole > kMostKeptChunkBytes) return std::nullopt;
            const QByteArray rest = device.read(whole);
            if (rest.size() != whole) return std::nullopt;
            kept_chunks += head + rest;
            continue;
        }
        if (type == "IEND" || device.skip(whole) != whole) return std::nullopt;
    }

    PngCorner result;
    result.size = QSize(static_cast<int>(std::min<quint32>(header.width, 0x7fffffff)),
                        static_cast<int>(std::min<quint32>(header.height, 0x7fffffff)));
    QByteArray corner_header = ihdr;
    const auto width = qToBigEndian(std::min<quint32>(header.width, corner.width()));
    const auto height = qToBigEndian(std::min<quint32>(header.height, corner.height()));
    std::memcpy(corner_header.data(), &width, 4);
    std::memcpy(corner_header.data() + 4, &height, 4);
    uLongf packed_size = compressBound(static_cast<uLong>(rows->kept().size()));
    QByteArray packed(static_cast<qsizetype>(packed_size), Qt::Uninitialized);
    if (compress(reinterpret_cast<Bytef*>(packed.data()), &packed_size,
                 reinterpret_cast<const Bytef*>(rows->kept().constData()),
                 static_cast<uLong>(rows->kept().size())) != Z_OK) {
        return std::nullopt;
    }
    packed.truncate(static_cast<qsizetype>(packed_size));
    result.png = QByteArray(kSignature, kSignatureSize);
    append_chunk(result.png, "IHDR", corner_header);
    result.png += kept_chunks;
    append_chunk(result.png, "IDAT", packed);
    append_chunk(result.png, "IEND", {});
    return result;
}

}  // namespace pixdeck
