// Feeds arbitrary text to the DB line reader over a table whose texts hold commas and blanks.
// Every input must give a picture or a fault on a line of the text, never both; a picture
// written back with make_shown_db_lines must read again to the same picture.
//
// An input that begins with "#" is read, without that byte, over a table of texts 1 to 512
// comma-joined items long, where a line of many commas has a great many ways to split: a reader
// that weighs them one by one runs out of time there (seed comma_texts.inc).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "colour_table.h"
#include "db_lines.h"
#include "db_lines_reader.h"
#include "tiles.h"

namespace {

constexpr int kWidestCommaText = 512;

const pixdeck::ColourTable& comma_table() {
    static const pixdeck::ColourTable table([] {
        std::vector<pixdeck::TableRow> rows;
        std::string text = "0";
        for (int items = 1; items <= kWidestCommaText; ++items) {
            rows.push_back({std::to_string(items), text});
            text += ",0";
        }
        return rows;
    }());
    return table;
}

// The texts of that table are alike, so a picture may read back otherwise than written: only
// that it reads again, to colours of the table, must hold.
void read_comma_texts(std::string_view text) {
    const pixdeck::DbReadResult read = pixdeck::read_db_lines(text, comma_table());
    if (!read.ok()) {
        if (read.line < 1) __builtin_trap();
        return;
    }
    if (read.line != 0) __builtin_trap();
    for (int y = 0; y < pixdeck::kPictureSize; ++y) {
        for (int x = 0; x < pixdeck::kPictureSize; ++x) {
            const pixdeck::ColourValue colour = read.pixels.at(x, y);
            if (colour < 1 || colour > kWidestCommaText) __builtin_trap();
        }
    }
    const pixdeck::DbResult written = pixdeck::make_shown_db_lines(read.pixels, comma_table());
    if (written.missing || !pixdeck::read_db_lines(written.text, comma_table()).ok()) {
        __builtin_trap();
    }
}

// Several tiles, as --reverse --tiles reads them: a fault names a line, and the tiles read lie
// apart from each other inside the sheet laid out for them.
void read_sheet(std::string_view text, const pixdeck::ColourTable& table) {
    constexpr std::size_t kMostTiles = 8;
    const pixdeck::DbTilesResult read = pixdeck::read_db_tiles(text, table, kMostTiles);
    if (!read.ok()) {
        if (read.line < 1 || !read.tiles.empty()) __builtin_trap();
        return;
    }
    if (read.tiles.empty() || read.tiles.size() > kMostTiles) __builtin_trap();
    std::vector<std::optional<pixdeck::TileOrigin>> given;
    for (const pixdeck::DbTile& tile : read.tiles) given.push_back(tile.origin);
    const pixdeck::SheetLayout layout = pixdeck::sheet_layout(given, 0);
    if (layout.origins.size() != read.tiles.size()) __builtin_trap();
    for (std::size_t a = 0; a < layout.origins.size(); ++a) {
        const pixdeck::TileOrigin origin = layout.origins[a];
        if (origin.x < 0 || origin.y < 0 || origin.x + pixdeck::kPictureSize > layout.width ||
            origin.y + pixdeck::kPictureSize > layout.height) {
            __builtin_trap();
        }
        for (std::size_t b = a + 1; b < layout.origins.size(); ++b) {
            if (layout.origins[b] == origin) __builtin_trap();
        }
    }
}

}  // namespace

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
    if (text.starts_with('#')) {
        read_comma_texts(text.substr(1));
        return 0;
    }
    if (text.starts_with('@')) {
        read_sheet(text.substr(1), table);
        return 0;
    }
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
