// Feeds arbitrary bytes to the table file reader. Every input must give rows or an error, never
// both; rows that the file can store must read back unchanged after writing, and the table
// built from them must answer each code with its first row.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "colour_table.h"
#include "table_file.h"

namespace {

bool storable(const pixdeck::TableRow& row) {
    return pixdeck::has_file_form(row.code) && pixdeck::has_file_form(row.replacement);
}

const std::string& first_match(const std::vector<pixdeck::TableRow>& rows,
                               const std::string& code) {
    for (const pixdeck::TableRow& row : rows) {
        if (row.code == code) return row.replacement;
    }
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A view of libFuzzer's own buffer, so a read past its end is caught.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const pixdeck::TableFileContent content = pixdeck::read_table_file(bytes);
    if (!content.ok()) {
        if (!content.rows.empty()) __builtin_trap();
        return 0;
    }
    if (content.rows.size() > static_cast<std::size_t>(pixdeck::kMaxRows)) __builtin_trap();

    bool all_storable = true;
    for (const pixdeck::TableRow& row : content.rows) all_storable = all_storable && storable(row);
    if (all_storable) {
        const pixdeck::TableFileContent again =
            pixdeck::read_table_file(pixdeck::write_table_file(content.rows));
        if (!again.ok() || again.rows != content.rows) __builtin_trap();
    }

    const pixdeck::ColourTable table(content.rows);
    for (const pixdeck::TableRow& row : content.rows) {
        if (table.find_replacement(row.code) != first_match(content.rows, row.code)) {
            __builtin_trap();
        }
    }
    return 0;
}
