// Writes the fuzzer's seed table files into two folders: small files of every shape the reader
// knows, and files of about 1 MB whose shape (a long run of line ends or blanks before a row, a
// full table) makes a reader that is not linear in the size run out of time.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "table_file.h"

namespace {

constexpr std::size_t kLargeSize = 1024 * 1024;
const std::string kRow = "\"255\"\r\n\"4\"\r\n";

void write_seed(const std::string& folder, const std::string& name, const std::string& bytes) {
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "make_seeds: cannot write %s/%s\n", folder.c_str(), name.c_str());
        std::exit(1);
    }
}

std::string repeated(const std::string& unit, std::size_t size) {
    std::string bytes;
    bytes.reserve(size + unit.size());
    while (bytes.size() + unit.size() <= size) bytes += unit;
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SMALL_FOLDER LARGE_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string small = argv[1];
    const std::string large = argv[2];

    write_seed(small, "saved", pixdeck::write_table_file({{"16777215", "0"}, {"255", "4"}}));
    write_seed(small, "one_line", "\"a, b\",\" c\"\n255,4\n\"\",\"\"\n");
    write_seed(small, "cut_short", "\"1\"\r\n\"2\"\r\n\"3\"\r\n");
    write_seed(small, "byte_order_mark", "\xef\xbb\xbf" + kRow);
    write_seed(small, "blank_lines", "\r\n\n\r\"1\"\r\n\"2\"\r\n \t\r\n");
    write_seed(small, "eight_bit",
               "\"caf\xe9\",\"caf\xc3\xa9\"\r\n\"\x80\x81\x8d\",\xed\xa0\x80\r\n");
    write_seed(small, "quote_inside", "a\"b,c\r\n");
    write_seed(small, "after_quote", "\"1\"\r\n\"ab\"cd\r\n");
    write_seed(small, "across_lines", "\"a\r\nb\",\"c");

    const std::vector<std::pair<const char*, std::string>> runs = {
        {"crlf_before_row", "\r\n"}, {"lf_before_row", "\n"},    {"cr_before_row", "\r"},
        {"blanks_before_row", " "},  {"blank_lines", " \t\r\n"}, {"commas_before_row", ","},
        {"empty_rows", "\"\"\r\n"},
    };
    for (const auto& [name, unit] : runs) {
        write_seed(large, name, repeated(unit, kLargeSize - kRow.size()) + kRow);
    }
    write_seed(large, "row_after_line_ends", kRow + repeated("\r\n", kLargeSize - kRow.size()));
    write_seed(large, "quoted_line_ends", "\"" + repeated("\r\n", kLargeSize - 8) + "\",\"4\"\r\n");
    write_seed(large, "full_table",
               pixdeck::write_table_file(std::vector<pixdeck::TableRow>(
                   pixdeck::kMaxRows, pixdeck::TableRow{"16777215", "0"})));
    return 0;
}
