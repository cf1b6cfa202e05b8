// Feeds arbitrary text to the DB line reader over a table whose texts hold commas and blanks.
// Every input must give a picture or a fault on a line of the text, never both; a picture
// written back with make_shown_db_lines must read again to the same picture.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "colour_table.h"
#include "db_lines.h"
#include "db_lines_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const pixdeck::ColourTable table({{"16777215", "0"},
                                             {"0", "1"},
                                             {"255", "2"},
                                             {"65280", "3"},
                                             {"1", "7,8"},
                                             {"2", " 5 "},
                                             {"3", ",,"},
                                             {"red", "6"},
                                             {"4", ""},
                                             {"5", "\xE9"}});
    // A view of libFuzzer's own buffer, so a read past its end is caught.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const pixdeck::DbReadResult read = pixdeck::read_db_lines(text, table);
    if (!read.ok()) {
        if (read.line < 1) __builtin_trap();
        return 0;
    }
    if (read.line != 0) __builtin_trap();
    const pixdeck::DbResult written = pixdeck::make_shown_db_lines(read.pixels, table);
    if (written.missing) __builtin_trap();
    const pixdeck::DbReadResult again = pixdeck::read_db_lines(written.text, table);
    if (!again.ok()) __builtin_trap();
    for (int y = 0; y < pixdeck::kPictureSize; ++y) {
        for (int x = 0; x < pixdeck::kPictureSize; ++x) {
            if (again.pixels.at(x, y) != read.pixels.at(x, y)) __builtin_trap();
        }
    }
    return 0;
}
