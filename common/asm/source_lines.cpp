#include "common/asm/source_lines.h"

#include <array>

namespace common {

namespace {

// Calls `visit` with each line of `text` in order, without keeping them.
template <typename Visit>
void for_each_line(std::string_view text, Visit&& visit) {
    std::size_t begin = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        const std::size_t end =
            text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
        visit(SourceLine{begin, i - begin, end});
        i += end - 1;
        begin = i + 1;
    }
    if (begin < text.size()) {
        visit(SourceLine{begin, text.size() - begin, 0});
    }
}

// Counts the line ends of a text, line by line, to tell the one most lines end with.
class EndStyleCount {
  public:
    explicit EndStyleCount(std::size_t text_size) { first_seen_.fill(text_size); }

    // Counts the line end of `line`, a line of `text`.
    void add(std::string_view text, const SourceLine& line) {
        if (line.end_length == 0) return;
        // CR LF, LF, CR: the order of kEnds.
        const std::size_t k = line.end_length == 2                     ? 0
                              : text[line.begin + line.length] == '\n' ? 1
                                                                       : 2;
        if (counts_[k]++ == 0) first_seen_[k] = line.begin;
    }

    std::string_view style() const {
        std::size_t best = 1;
        for (std::size_t k = 0; k < kEnds.size(); ++k) {
            if (counts_[k] > counts_[best] || (counts_[k] == counts_[best] && counts_[k] > 0 &&
                                               first_seen_[k] < first_seen_[best])) {
                best = k;
            }
        }
        return kEnds[best];
    }

  private:
    static constexpr std::array<std::string_view, 3> kEnds = {"\r\n", "\n", "\r"};
    std::array<std::size_t, 3> counts_{};
    std::array<std::size_t, 3> first_seen_{};
};

}  // namespace

std::vector<SourceLine> split_lines(std::string_view text) {
    std::vector<SourceLine> lines;
    for_each_line(text, [&](const SourceLine& line) { lines.push_back(line); });
    return lines;
}

std::string_view line_text(std::string_view text, const SourceLine& line) {
    return text.substr(line.begin, line.length);
}

std::string_view line_end_style(std::string_view text) {
    EndStyleCount ends(text.size());
    for_each_line(text, [&](const SourceLine& line) { ends.add(text, line); });
    return ends.style();
}

std::string replace_lines(std::string_view text, std::size_t first, std::size_t count,
                          std::string_view lines) {
    // One pass over the text finds its line-end style, the bytes to replace and whether its
    // last line is open; the text may be large and only one block of it changes.
    EndStyleCount ends(text.size());
    std::size_t line_count = 0;
    std::size_t begin = text.size();
    std::size_t end = text.size();
    bool at_open_end = false;
    for_each_line(text, [&](const SourceLine& line) {
        ends.add(text, line);
        if (line_count == first) begin = line.begin;
        if (count > 0 && line_count == first + count - 1) end = line.next();
        at_open_end = line.end_length == 0;
        ++line_count;
    });
    if (count == 0) end = begin;
    const std::string_view style = ends.style();

    std::string result;
    result.reserve(text.size() + lines.size() + 2 * style.size());
    result.append(text.substr(0, begin));
    if (count == 0 && first == line_count && at_open_end) {
        result += style;  // the old last line gets the line end it lacked
    }
    std::size_t new_count = 0;
    for_each_line(lines, [&](const SourceLine&) { ++new_count; });
    std::size_t i = 0;
    for_each_line(lines, [&](const SourceLine& line) {
        result += line_text(lines, line);
        const bool last_of_text =
            i + 1 == new_count && end == text.size() && count > 0 && at_open_end;
        if (!last_of_text) result += style;
        ++i;
    });
    result += text.substr(end);
    return result;
}

}  // namespace common
