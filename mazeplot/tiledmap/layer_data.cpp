/*
 * Turns the stored data of a tile layer into 32-bit tile ids and back. On the way in,
 * data_encoding_named settles form and compression; read_layer_tiles then copies a parsed JSON
 * array, scans CSV, or sends base64 through decode_base64, through inflate_bytes when compressed,
 * and joins four bytes to an id. On the way out, csv_tiles and base64_tiles go the reverse way.
 * Failures travel as text in an error or fault member, so ids count only when that text is empty.
 * The functions share no state but the constant base64 alphabet.
 */
#include "layer_data.h"

#include <zlib.h>

#include <array>
#include <charconv>

namespace mazeplot {

namespace {

// A character's place here is its 6-bit value. base64_value states the same order as ranges, so
// the two must agree or data written here would not read back.
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Listed by hand, so the answer does not hang on the locale, as that of std::isspace does. Base64
// and CSV text both use it.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Gives -1 for anything outside the alphabet, "=" included; decode_base64 takes out padding and
// white space before it asks.
int base64_value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// The bytes that `text` encodes, or an error.
bool decode_base64(std::string_view text, std::string& bytes, std::string& error) {
    // Each character shifts 6 bits in, and four of them leave as three bytes, the highest first:
    // "TWFu" has the values 19, 22, 5 and 46 and gives "Man".
    std::uint32_t bits = 0;
    int count = 0;
    int padding = 0;
    for (char c : text) {
        if (is_space(c)) {
            continue;
        }
        // Padding is only counted. It may be left out, so "TQ" and "TQ==" read alike, but no data
        // character may follow it.
        if (c == '=') {
            ++padding;
            continue;
        }
        const int value = base64_value(c);
        if (value < 0 || padding > 0) {
            error = value < 0 ? "a character that is no base64: \"" + std::string(1, c) + "\""
                              : "base64 that goes on after its \"=\" padding";
            return false;
        }
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        if (++count == 4) {
            bytes += static_cast<char>((bits >> 16) & 0xFF);
            bytes += static_cast<char>((bits >> 8) & 0xFF);
            bytes += static_cast<char>(bits & 0xFF);
            bits = 0;
            count = 0;
        }
    }
    // One character left over holds 6 bits, too few for a byte.
    if (count == 1 || padding > 2) {
        error = "base64 cut short";
        return false;
    }
    // Two characters hold 12 bits, of which the low 4 are filler: "TQ" collects 19 * 64 + 16 =
    // 1232, and 1232 >> 4 is 77, "M". Three hold 18 bits with 2 of filler.
    if (count == 2) {
        bytes += static_cast<char>((bits >> 4) & 0xFF);
    } else if (count == 3) {
        bytes += static_cast<char>((bits >> 10) & 0xFF);
        bytes += static_cast<char>((bits >> 2) & 0xFF);
    }
    return true;
}

// Unpacks zlib or gzip data, at most `limit` bytes of it; false with an error otherwise.
bool inflate_bytes(const std::string& packed, Compression compression, std::size_t limit,
                   std::string& bytes, std::string& error) {
    z_stream stream{};
    // 15 is zlib's largest window, which takes streams made with any smaller one; adding 16 tells
    // zlib to expect a gzip wrapper in place of its own.
    const int window = compression == Compression::Gzip ? 15 + 16 : 15;
    if (inflateInit2(&stream, window) != Z_OK) {
        error = "the data cannot be unpacked: zlib did not start";
        return false;
    }
    // zlib declares its input pointer without const, though inflate only reads from it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    std::array<char, 16384> chunk{};
    int status = Z_OK;
    // Each round refills the same chunk and appends what came out, until the stream ends or fails.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        if (status == Z_OK || status == Z_STREAM_END) {
            bytes.append(chunk.data(), chunk.size() - stream.avail_out);
            // Tested after every chunk, so small input that unpacks to a huge size stops at most
            // one chunk past the limit. zlib's state must be released on this early return too.
            if (bytes.size() > limit) {
                inflateEnd(&stream);
                error = "the data unpacks to more tiles than a level has";
                return false;
            }
        }
        // With the input used up and room left in the chunk, nothing more can come. The stream has
        // not reached its end, so it is cut short.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            status = Z_BUF_ERROR;
        }
    }
    const char* message = stream.msg;
    inflateEnd(&stream);
    // Only Z_STREAM_END means that the whole stream was read and its checksum matched. A truncated
    // stream has no message from zlib, hence the fallback text.
    if (status != Z_STREAM_END) {
        error = std::string("the ") + (compression == Compression::Gzip ? "gzip" : "zlib") +
                " data cannot be unpacked: " + (message != nullptr ? message : "it is cut short");
        return false;
    }
    return true;
}

// Packs everything in one deflate call, with the same window values as inflate_bytes, so that what
// is written here can be read there.
std::string deflate_bytes(const std::string& bytes, Compression compression) {
    z_stream stream{};
    const int window = compression == Compression::Gzip ? 15 + 16 : 15;
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, window, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the most that the packed data can take, so a single call with Z_FINISH
    // has room to finish. The string is cut to the real length afterwards.
    std::string packed(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

// Three bytes become four characters, and a short last group is filled up with "=": the single
// byte "M" (77) gives the values 19 and 16, so "TQ==".
std::string encode_base64(const std::string& bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes make (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // The cast to unsigned char keeps a byte of 0x80 or more from spreading its sign over the
        // higher bits.
        std::uint32_t bits = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (left > 1)
            bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (left > 2) bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 2]));
        text += kBase64[(bits >> 18) & 63];
        text += kBase64[(bits >> 12) & 63];
        text += left > 1 ? kBase64[(bits >> 6) & 63] : '=';
        text += left > 2 ? kBase64[bits & 63] : '=';
    }
    return text;
}

}  // namespace

// Switches between expecting a number and expecting a comma, so "1,,2" and "1 2" are both refused.
// Empty text gives no numbers and no error; the caller must check the count. Offsets are kept so
// that a number can be found again in the text.
CsvTiles read_csv_tiles(std::string_view text, std::size_t limit) {
    CsvTiles tiles;
    std::size_t pos = 0;
    bool want_number = true;
    auto skip_space = [&] {
        while (pos < text.size() && is_space(text[pos])) ++pos;
    };
    skip_space();
    while (pos < text.size()) {
        if (want_number) {
            CsvNumber number;
            number.begin = pos;
            // For an unsigned type from_chars takes no sign and skips no white space, so "-1"
            // fails at its "-". It gets the end of the text because a string_view need not end in
            // a null character.
            const auto [stop, fault] =
                std::from_chars(text.data() + pos, text.data() + text.size(), number.value);
            if (fault == std::errc::result_out_of_range) {
                tiles.error = "a tile id larger than 32 bits";
                return tiles;
            }
            if (fault != std::errc()) {
                tiles.error =
                    "\"" + std::string(text.substr(pos, 1)) + "\" where a tile id belongs";
                return tiles;
            }
            pos = static_cast<std::size_t>(stop - text.data());
            number.end = pos;
            // Tested before the number is stored: with a limit of 1160, the 1161st id is the one
            // refused.
            if (tiles.numbers.size() == limit) {
                tiles.error = "more tile ids than a level has";
                return tiles;
            }
            tiles.numbers.push_back(number);
            want_number = false;
        } else if (text[pos] == ',') {
            ++pos;
            want_number = true;
        } else {
            tiles.error = "\"" + std::string(text.substr(pos, 1)) + "\" between two tile ids";
            return tiles;
        }
        skip_space();
    }
    // Tiled ends every row with a comma but the last; a comma at the very end is taken too.
    return tiles;
}

LayerTiles read_base64_tiles(std::string_view text, Compression compression, std::size_t limit) {
    LayerTiles tiles;
    std::string bytes;
    if (!decode_base64(text, bytes, tiles.error)) {
        return tiles;
    }
    if (compression != Compression::None) {
        std::string unpacked;
        // The limit counts ids of four bytes each, so 1160 ids allow 4640 unpacked bytes.
        if (!inflate_bytes(bytes, compression, limit * 4, unpacked, tiles.error)) {
            return tiles;
        }
        bytes = std::move(unpacked);
    }
    if (bytes.size() % 4 != 0) {
        tiles.error = "the data holds " + std::to_string(bytes.size()) +
                      " bytes, which is no whole number of 32-bit tile ids";
        return tiles;
    }
    // Unpacked data has already passed this limit; the test matters for data that came without
    // compression.
    if (bytes.size() / 4 > limit) {
        tiles.error = "more tile ids than a level has";
        return tiles;
    }
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        std::uint32_t id = 0;
        // Starts at the highest byte, which stands last in little-endian order: the bytes 1, 1, 0,
        // 0 build up 0, 0, 1 and then 257.
        for (int b = 3; b >= 0; --b) {
            id = (id << 8) | static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(b)]);
        }
        tiles.ids.push_back(id);
    }
    return tiles;
}

// Look at `fault` before the other members: after a refused compression, the result still says
// Base64 with no compression.
DataEncoding data_encoding_named(std::string_view encoding, std::string_view compression,
                                 DataForm csv_form, std::string_view layer) {
    DataEncoding named;
    const std::string what(layer);
    // Must come before the next branch, which also takes an empty encoding. Only JSON may leave
    // the encoding out.
    if (encoding.empty() && csv_form == DataForm::Csv) {
        named.fault = what +
                      " holds its tiles as <tile> elements; save the map with the tile layer "
                      "format CSV or Base64";
    } else if (encoding.empty() || encoding == "csv") {
        named.form = csv_form;
        if (csv_form == DataForm::Csv && !compression.empty()) {
            named.fault = what + " holds CSV compressed with \"" + std::string(compression) + "\"";
        }
    } else if (encoding == "base64") {
        named.form = DataForm::Base64;
        if (compression.empty()) {
            named.compression = Compression::None;
        } else if (compression == "zlib") {
            named.compression = Compression::Zlib;
        } else if (compression == "gzip") {
            named.compression = Compression::Gzip;
        } else if (compression == "zstd") {
            named.fault = what +
                          " is compressed with zstd, which mazeplot does not read; save the map "
                          "with zlib or gzip compression, or none";
        } else {
            named.fault =
                what + " is compressed with the unknown \"" + std::string(compression) + "\"";
        }
    } else {
        named.fault = what + " has the unknown encoding \"" + std::string(encoding) + "\"";
    }
    return named;
}

// Puts the layer's name before any error, so the readers below can word theirs without knowing
// which layer they serve.
LayerTiles read_layer_tiles(const LayerData& data, std::size_t limit, std::string_view layer) {
    LayerTiles tiles;
    // These numbers were parsed along with the map; only their values are taken over.
    if (data.form == DataForm::JsonArray) {
        tiles.ids.reserve(data.array.size());
        for (const CsvNumber& number : data.array) {
            tiles.ids.push_back(number.value);
        }
        return tiles;
    }
    if (data.form == DataForm::Csv) {
        const CsvTiles csv = read_csv_tiles(data.text, limit);
        if (!csv.ok()) {
            // The CSV errors are noun phrases that complete "holds", as in: the layer "field"
            // holds more tile ids than a level has. Keep that form when adding one.
            tiles.error = std::string(layer) + " holds " + csv.error;
            return tiles;
        }
        tiles.ids.reserve(csv.numbers.size());
        for (const CsvNumber& number : csv.numbers) {
            tiles.ids.push_back(number.value);
        }
        return tiles;
    }
    tiles = read_base64_tiles(data.text, data.compression, limit);
    if (!tiles.ok()) {
        tiles.error = std::string(layer) + ": " + tiles.error;
    }
    return tiles;
}

// With 2 columns and "\n" as row end, the ids 1 to 4 give "1,2,\n3,4". `columns` must not be 0,
// since it divides.
std::string csv_tiles(const std::vector<std::uint32_t>& ids, std::size_t columns,
                      std::string_view row_end) {
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        text += std::to_string(ids[i]);
        if (i + 1 < ids.size()) {
            text += ',';
            if ((i + 1) % columns == 0) {
                text += row_end;
            }
        }
    }
    return text;
}

// The reverse of read_base64_tiles: the id 1 becomes the bytes 1, 0, 0, 0 and, without
// compression, "AQAAAA==".
std::string base64_tiles(const std::vector<std::uint32_t>& ids, Compression compression) {
    std::string bytes;
    bytes.reserve(ids.size() * 4);
    for (std::uint32_t id : ids) {
        for (int b = 0; b < 4; ++b) {
            bytes += static_cast<char>((id >> (8 * b)) & 0xFF);
        }
    }
    if (compression != Compression::None) {
        bytes = deflate_bytes(bytes, compression);
    }
    return encode_base64(bytes);
}

}  // namespace mazeplot
