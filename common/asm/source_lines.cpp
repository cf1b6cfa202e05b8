#include "common/asm/source_lines.h"

#include <array>

namespace common {

std::vector<SourceLine> split_lines(std::string_view text) {
    std::vector<SourceLine> lines;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        const std::size_t end =
            text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
        lines.push_back({begin, i - begin, end});
        i += end - 1;
        begin = i + 1;
    }
    if (begin < text.size()) {
        lines.push_back({begin, text.size() - begin, 0});
    }
    return lines;
}

std::string_view line_text(std::string_view text, const SourceLine& line) {
    return text.substr(line.begin, line.length);
}

std::string_view line_end_style(std::string_view text) {
    constexpr std::array<std::string_view, 3> kEnds = {"\r\n", "\n", "\r"};
    std::array<std::size_t, 3> counts{};
    std::array<std::size_t, 3> first_seen{};
    first_seen.fill(text.size());
    for (const SourceLine& line : split_lines(text)) {
        const std::string_view end = text.substr(line.begin + line.length, line.end_length);
        for (std::size_t k = 0; k < kEnds.size(); ++k) {
            if (end == kEnds[k]) {
                if (counts[k]++ == 0) first_seen[k] = line.begin;
            }
        }
    }
    std::size_t best = 1;
    for (std::size_t k = 0; k < kEnds.size(); ++k) {
        if (counts[k] > counts[best] ||
            (counts[k] == counts[best] && counts[k] > 0 && first_seen[k] < first_seen[best])) {
            best = k;
        }
    }
    return kEnds[best];
}

std::string replace_lines(std::string_view text, std::size_t first, std::size_t count,
                          std::string_view lines) {
    const std::vector<SourceLine> old_lines = split_lines(text);
    const std::string_view style = line_end_style(text);
    const std::size_t begin = first < old_lines.size() ? old_lines[first].begin : text.size();
    const std::size_t end = count == 0 ? begin : old_lines[first + count - 1].next();
    const bool at_open_end = !old_lines.empty() && old_lines.back().end_length == 0;

    std::string result(text.substr(0, begin));
    if (count == 0 && first == old_lines.size() && at_open_end) {
        result += style;  // the old last line gets the line end it lacked
    }
    const std::vector<SourceLine> new_lines = split_lines(lines);
    for (std::size_t i = 0; i < new_lines.size(); ++i) {
        result += line_text(lines, new_lines[i]);
        const bool last_of_text =
            i + 1 == new_lines.size() && end == text.size() && count > 0 && at_open_end;
        if (!last_of_text) result += style;
    }
    result += text.substr(end);
    return result;
}

}  // namespace common
