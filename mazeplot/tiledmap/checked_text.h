// A markup text that a reader has checked whole, with where its large values end, so that the
// views over it step over a large value at once instead of reading through it every time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace mazeplot {

struct CheckedText {
    // A value of this many bytes or more has its end listed; a smaller one is read through, and
    // so is read at most once per level that holds it within these bytes.
    static constexpr std::size_t kListedSize = 1024;

    std::string_view text;
    std::vector<std::pair<std::size_t, std::size_t>> ends;  // (begin, end), by begin

    // Lists the value that spans [begin, end) when it is large.
    void note(std::size_t begin, std::size_t end) {
        if (end - begin >= kListedSize) {
            ends.emplace_back(begin, end);
        }
    }

    // Puts the listed ends in order once the whole text is checked.
    void sort() { std::sort(ends.begin(), ends.end()); }

    // The end of the value that begins at `begin`, when it is listed.
    std::optional<std::size_t> end_of(std::size_t begin) const {
        const auto found = std::lower_bound(ends.begin(), ends.end(),
                                            std::pair<std::size_t, std::size_t>{begin, 0});
        if (found == ends.end() || found->first != begin) {
            return std::nullopt;
        }
        return found->second;
    }
};

}  // namespace mazeplot
