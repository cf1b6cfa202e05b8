// Feeds arbitrary bytes to the table file reader. Every input must give rows or an error, never
// both; every file that reads must be written back to the same rows; every text must show as
// valid UTF-8 of the size announced; and the table built from the rows must answer each code
// with its first row.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "colour_table.h"
#include "table_file.h"
#include "text_form.h"

namespace {

// Large inputs are there for the reader's time; the display form is checked on small texts,
// which keeps the large inputs fast enough to be mutated many times.
constexpr std::size_t kMostShownChecked = 4096;

void check_shown(std::string_view bytes) {
    if (bytes.size() > kMostShownChecked) return;
    const std::string shown = pixdeck::shown_text(bytes);
    if (!pixdeck::is_utf8(shown) || pixdeck::shown_size(bytes) != shown.size()) __builtin_trap();
    if (pixdeck::is_utf8(bytes) && shown != bytes) __builtin_trap();
    if (pixdeck::stored_text(shown) != shown) __builtin_trap();
    if (!pixdeck::is_utf8(pixdeck::stored_text(bytes))) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A view of libFuzzer's own buffer, so a read past its end is caught.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check_shown(bytes);
    const pixdeck::TableFileContent content = pixdeck::read_table_file(bytes);
    if (!content.ok()) {
        if (!content.rows.empty()) __builtin_trap();
        return 0;
    }
    if (content.rows.size() > static_cast<std::size_t>(pixdeck::kMaxRows)) __builtin_trap();

    const pixdeck::TableFileContent again =
        pixdeck::read_table_file(pixdeck::write_table_file(content.rows));
    if (!again.ok() || again.rows != content.rows) __builtin_trap();

    // The first row of each code, found apart from the table's own index and in linear time,
    // so that a large input stays fast.
    std::map<std::string_view, const std::string*> first_row;
    for (const pixdeck::TableRow& row : content.rows) {
        check_shown(row.code);
        check_shown(row.replacement);
        // A file that reads holds only texts that it can store again.
        if (!pixdeck::has_file_form(row.code) || !pixdeck::has_file_form(row.replacement)) {
            __builtin_trap();
        }
        first_row.try_emplace(row.code, &row.replacement);
    }
    const pixdeck::ColourTable table(content.rows);
    for (const auto& [code, replacement] : first_row) {
        if (table.find_replacement(code) != *replacement) __builtin_trap();
    }
    return 0;
}
