/*
 * Turns byte offsets into faults with a line and, on request, a column, and supplies the quoting
 * and number parsing that go with reading a map.
 */
#include "map_shape.h"

#include <charconv>

#include "xml_tree.h"

namespace mazeplot {

void FileReader::refuse(std::size_t offset, std::string message, bool with_column) const {
    const TextPlace place = place_of(text_, offset);
    MapFault fault;
    fault.message = std::move(message);
    fault.line = place.line;
    fault.column = with_column ? place.column : 0;
    fault.tileset = tileset_;
    throw Refusal{std::move(fault)};
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::optional<long long> whole_number(std::string_view text) {
    long long value = 0;
    const auto [stop, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first byte it cannot use, so "12px" leaves stop short of the end and
    // gives none.
    if (text.empty() || fault != std::errc() || stop != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace mazeplot
