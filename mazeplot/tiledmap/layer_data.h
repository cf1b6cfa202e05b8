// The encodings of a Tiled tile layer's data: CSV, base64 of little-endian 32-bit tile ids, and
// that compressed with zlib or gzip.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mazeplot {

enum class Compression { None, Zlib, Gzip };

// The tile ids of a layer, or what is wrong with its data.
struct LayerTiles {
    std::vector<std::uint32_t> ids;
    std::string error;

    bool ok() const { return error.empty(); }
};

// A number of a CSV text and where it stands.
struct CsvNumber {
    std::uint32_t value = 0;
    std::size_t begin = 0;  // offset of its first digit in the text
    std::size_t end = 0;    // offset just past its last digit
};

// The numbers of CSV layer data: unsigned decimals, separated by "," with any white space
// around them, at most `limit` of them (a longer text is refused once it passes the limit).
struct CsvTiles {
    std::vector<CsvNumber> numbers;
    std::string error;

    bool ok() const { return error.empty(); }
};
CsvTiles read_csv_tiles(std::string_view text, std::size_t limit);

// Decodes base64 (white space ignored), unpacks it when compressed, and reads the bytes as
// little-endian 32-bit ids; more than `limit` ids is an error, found without unpacking more.
LayerTiles read_base64_tiles(std::string_view text, Compression compression, std::size_t limit);

// The ids as little-endian 32-bit words, compressed as asked, in base64.
std::string base64_tiles(const std::vector<std::uint32_t>& ids, Compression compression);

}  // namespace mazeplot
