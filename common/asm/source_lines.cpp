#include "common/asm/source_lines.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace common {

namespace {

// The offset of the first `c` in `text` at or after `from`, or the text's size.
std::size_t find_byte(std::string_view text, std::size_t from, char c) {
    if (from >= text.size()) return text.size();
    const void* found = std::memchr(text.data() + from, c, text.size() - from);
    return found == nullptr
               ? text.size()
               : static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
}

// Calls `visit` with each line of `text` in order, without keeping them. The next LF and the
// next CR are each looked for again only once passed, so a text of one kind of line end is
// searched for the other only once.
template <typename Visit>
void for_each_line(std::string_view text, Visit&& visit) {
    std::size_t begin = byte_order_mark_length(text);
    std::size_t next_lf = find_byte(text, begin, '\n');
    std::size_t next_cr = find_byte(text, begin, '\r');
    while (begin < text.size()) {
        if (next_lf < begin) next_lf = find_byte(text, begin, '\n');
        if (next_cr < begin) next_cr = find_byte(text, begin, '\r');
        const std::size_t i = std::min(next_lf, next_cr);
        if (i == text.size()) break;
        const std::size_t end =
            text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
        visit(SourceLine{begin, i - begin, end});
        begin = i + end;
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

// The pieces of an edited text. A line end put in is never one that would run into the CR
// before it or the LF after it (an LF after a CR, a CR before an LF): the two would read as
// one CR LF, and the text would have a line fewer than its edits gave it. Such a line end is
// written CR LF instead.
class PieceList {
  public:
    // Bytes of the text as they stand.
    void kept(std::string_view bytes) {
        if (bytes.empty()) return;
        if (bytes.front() == '\n' && last_is_own_end_ && pieces_.back() == "\r") {
            pieces_.back() = kCrLf;
        }
        push(bytes, false);
    }
    // The text of a line put in, without its line end.
    void line(std::string_view content) { push(content, false); }
    // The line end `style` after a line put in, or after the text's open last line.
    void line_end(std::string_view style) {
        push(style == "\n" && last_ == '\r' ? kCrLf : style, true);
    }
    std::vector<std::string_view> take() { return std::move(pieces_); }

  private:
    static constexpr std::string_view kCrLf = "\r\n";

    void push(std::string_view piece, bool own_end) {
        if (piece.empty()) return;
        pieces_.push_back(piece);
        last_ = piece.back();
        last_is_own_end_ = own_end;
    }

    std::vector<std::string_view> pieces_;
    char last_ = 0;
    bool last_is_own_end_ = false;
};

}  // namespace

std::size_t byte_order_mark_length(std::string_view text) {
    return text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

std::vector<SourceLine> split_lines(std::string_view text) {
    std::vector<SourceLine> lines;
    for_each_line(text, [&](const SourceLine& line) { lines.push_back(line); });
    return lines;
}

std::string_view line_text(std::string_view text, const SourceLine& line) {
    return text.substr(line.begin, line.length);
}

std::size_t LineScan::begin_of(std::size_t index) const {
    const auto at = std::lower_bound(begins.begin(), begins.end(), index,
                                     [](const std::pair<std::size_t, std::size_t>& asked,
                                        std::size_t line) { return asked.first < line; });
    return at != begins.end() && at->first == index ? at->second : text_size;
}

LineScan scan_lines(std::string_view text, std::vector<std::size_t> asked) {
    std::sort(asked.begin(), asked.end());
    asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
    LineScan scan;
    scan.text_size = text.size();
    scan.begins.reserve(asked.size());
    EndStyleCount ends(text.size());
    std::size_t next = 0;
    for_each_line(text, [&](const SourceLine& line) {
        ends.add(text, line);
        if (next < asked.size() && asked[next] == scan.line_count) {
            scan.begins.emplace_back(asked[next++], line.begin);
        }
        scan.open_end = line.end_length == 0;
        ++scan.line_count;
    });
    for (; next < asked.size(); ++next) {
        scan.begins.emplace_back(asked[next], text.size());
    }
    scan.style = ends.style();
    return scan;
}

std::vector<std::string_view> replaced_pieces(std::string_view text, const LineScan& scan,
                                              const std::vector<LineEdit>& edits) {
    PieceList pieces;
    std::size_t cursor = 0;
    // Whether the text's last line ends with a line end, or was given one by an edit before.
    bool end_closed = !scan.open_end;
    for (std::size_t k = 0; k < edits.size(); ++k) {
        const LineEdit& edit = edits[k];
        const std::size_t begin = std::max(cursor, scan.begin_of(edit.first));
        const std::size_t end =
            edit.count == 0 ? begin : std::max(begin, scan.begin_of(edit.first + edit.count));
        pieces.kept(text.substr(cursor, begin - cursor));
        if (edit.count == 0 && edit.first >= scan.line_count && !end_closed) {
            pieces.line_end(scan.style);  // the old last line gets the line end it lacked
            end_closed = true;
        }
        // Lines that replace an open last line leave their own last line open, unless more
        // lines follow them.
        const bool leave_open =
            edit.count > 0 && end == text.size() && !end_closed && k + 1 == edits.size();
        if (edit.count > 0 && end == text.size()) end_closed = true;
        const std::vector<SourceLine> lines = split_lines(edit.lines);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            pieces.line(line_text(edit.lines, lines[i]));
            if (!(leave_open && i + 1 == lines.size())) pieces.line_end(scan.style);
        }
        cursor = end;
    }
    pieces.kept(text.substr(cursor));
    return pieces.take();
}

std::string replace_lines(std::string_view text, std::size_t first, std::size_t count,
                          std::string_view lines) {
    const LineScan scan = scan_lines(text, {first, first + count});
    const std::vector<std::string_view> pieces =
        replaced_pieces(text, scan, {LineEdit{first, count, lines}});
    std::size_t size = 0;
    for (const std::string_view piece : pieces) size += piece.size();
    std::string result;
    result.reserve(size);
    for (const std::string_view piece : pieces) result += piece;
    return result;
}

}  // namespace common
