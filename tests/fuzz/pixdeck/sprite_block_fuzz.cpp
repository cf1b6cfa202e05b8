// Feeds arbitrary text, as a game's source, to the search for a labelled sprite and sheet.
// A search that finds one names lines inside the text, and putting new DB lines there finds
// them again at the same place; a search that fails names no line past the text's last.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/asm/source_lines.h"
#include "db_lines.h"
#include "sprite_block.h"
#include "tiles.h"

namespace {

std::string new_tile_lines() {
    std::string lines;
    for (int row = 0; row < pixdeck::kPictureSize; ++row) {
        lines += "DB        7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7\r\n";
    }
    return lines;
}

void check(std::string_view text, bool sheet) {
    const std::size_t line_count = common::split_lines(text).size();
    const pixdeck::SpriteLines found =
        sheet ? pixdeck::find_sheet_lines(text, "HERO") : pixdeck::find_sprite_lines(text, "HERO");
    if (!found.ok()) {
        if (found.line > line_count) __builtin_trap();
        return;
    }
    if (found.count == 0 || found.first + found.count > line_count || found.tiles == 0) {
        __builtin_trap();
    }
    std::string lines;
    for (std::size_t tile = 0; tile < found.tiles; ++tile) {
        if (sheet && tile > 0) lines += pixdeck::label_line(pixdeck::tile_label("HERO", tile));
        lines += new_tile_lines();
    }
    const std::string updated = common::replace_lines(text, found.first, found.count, lines);
    const pixdeck::SpriteLines again = sheet ? pixdeck::find_sheet_lines(updated, "HERO")
                                             : pixdeck::find_sprite_lines(updated, "HERO");
    if (!again.ok() || again.first != found.first || again.tiles < found.tiles) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check(text, false);
    check(text, true);
    return 0;
}
