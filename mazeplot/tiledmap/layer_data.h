// The encodings of a Tiled tile layer's data: CSV, a JSON array, base64 of little-endian 32-bit
// tile ids, and that compressed with zlib or gzip. Both map formats read their layers through it.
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

// How a layer's data is stored: CSV text (TMX), a JSON array of ids, or base64 text.
enum class DataForm { Csv, Base64, JsonArray };

// The form and compression that a layer's "encoding" and "compression" name, or why they
// cannot be read (`fault`, a sentence about `layer`, such as "the layer \"field\"").
struct DataEncoding {
    DataForm form = DataForm::Csv;
    Compression compression = Compression::None;
    std::string fault;
};
// `csv_form` is what "csv" means in the map's format: CSV text in TMX, where no encoding means
// <tile> elements, or a JSON array, which JSON also means by no encoding.
DataEncoding data_encoding_named(std::string_view encoding, std::string_view compression,
                                 DataForm csv_form, std::string_view layer);

// A layer's data as a reader found it.
struct LayerData {
    DataForm form = DataForm::Csv;
    Compression compression = Compression::None;
    std::string text;              // CSV or base64 text
    std::vector<CsvNumber> array;  // a JSON array's ids, at their offsets in the file
};

// The tile ids of `data` in whatever form it has, at most `limit`, or a fault about `layer`.
LayerTiles read_layer_tiles(const LayerData& data, std::size_t limit, std::string_view layer);

// Decodes base64 (white space ignored), unpacks it when compressed, and reads the bytes as
// little-endian 32-bit ids; more than `limit` ids is an error, found without unpacking more.
LayerTiles read_base64_tiles(std::string_view text, Compression compression, std::size_t limit);

// The ids as Tiled writes CSV: a comma after every id but the last, and `row_end` after the
// comma that ends each row of `columns` ids.
std::string csv_tiles(const std::vector<std::uint32_t>& ids, std::size_t columns,
                      std::string_view row_end);

// The ids as little-endian 32-bit words, compressed as asked, in base64.
std::string base64_tiles(const std::vector<std::uint32_t>& ids, Compression compression);

}  // namespace mazeplot
