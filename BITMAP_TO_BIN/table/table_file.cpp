#include "table_file.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "text_form.h"

namespace pixdeck {

namespace {

constexpr char kQuote = '"';
constexpr char kComma = ',';
constexpr std::string_view kLineEnd = "\r\n";

bool is_line_end(char c) { return c == '\r' || c == '\n'; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_separator(char c) { return c == kComma || is_line_end(c); }

// What can be wrong with one item; a file with such an item would not read back as written.
enum class ItemFault { None, QuoteInsideUnquoted, TextAfterClosingQuote, LineBreakInsideQuotes };

// Walks the bytes of a table file item by item, each byte looked at a bounded number of times.
class ItemReader {
  public:
    explicit ItemReader(std::string_view bytes) : bytes_(without_byte_order_mark(bytes)) {
        content_end_ = bytes_.size();
        while (content_end_ > pos_ &&
               (is_blank(bytes_[content_end_ - 1]) || is_line_end(bytes_[content_end_ - 1]))) {
            --content_end_;
        }
    }

    // True when only blanks and line ends are left, so no further row begins.
    bool at_end() const { return pos_ >= content_end_; }

    bool exhausted() const { return pos_ >= bytes_.size(); }

    // The position where the next item begins, once its leading blanks are skipped.
    std::size_t position() const { return pos_; }

    // Reads one item and the separator after it; item is its text, a view of the bytes. A fault
    // leaves the reader where the fault was found.
    ItemFault next_item(std::string_view& item) {
        skip_blanks();
        item = {};
        if (pos_ < bytes_.size() && bytes_[pos_] == kQuote) {
            const std::size_t start = pos_ + 1;
            const std::size_t close = bytes_.find(kQuote, start);
            const std::size_t end = close == std::string_view::npos ? bytes_.size() : close;
            item = bytes_.substr(start, end - start);
            // The writer puts every text on one line: a line break between quotes (or after a
            // quote never closed) would make the DB lines of one pixel span several lines.
            if (const std::size_t line_break = item.find_first_of("\r\n");
                line_break != std::string_view::npos) {
                pos_ = start + line_break;
                return ItemFault::LineBreakInsideQuotes;
            }
            // The form every saved line has: the closing quote, then CR LF.
            if (close != std::string_view::npos && close + 2 < bytes_.size() &&
                bytes_[close + 1] == '\r' && bytes_[close + 2] == '\n') {
                pos_ = close + 3;
                return ItemFault::None;
            }
            pos_ = close == std::string_view::npos ? bytes_.size() : close + 1;
            skip_blanks();
            if (pos_ < bytes_.size() && !is_separator(bytes_[pos_])) {
                return ItemFault::TextAfterClosingQuote;
            }
        } else {
            const std::size_t start = pos_;
            while (pos_ < bytes_.size() && !is_separator(bytes_[pos_])) {
                if (bytes_[pos_] == kQuote) return ItemFault::QuoteInsideUnquoted;
                ++pos_;
            }
            std::size_t end = pos_;
            while (end > start && is_blank(bytes_[end - 1])) --end;
            item = bytes_.substr(start, end - start);
        }
        skip_separator();
        return ItemFault::None;
    }

    // The line (from 1) that holds the byte at pos.
    int line_of(std::size_t pos) const {
        int line = 1;
        for (std::size_t i = 0; i < pos && i < bytes_.size(); ++i) {
            if (bytes_[i] == '\n' ||
                (bytes_[i] == '\r' && (i + 1 >= bytes_.size() || bytes_[i + 1] != '\n'))) {
                ++line;
            }
        }
        return line;
    }

    void skip_blanks() {
        while (pos_ < bytes_.size() && is_blank(bytes_[pos_])) ++pos_;
    }

  private:
    void skip_separator() {
        if (pos_ >= bytes_.size()) return;
        if (bytes_[pos_] == kComma || bytes_[pos_] == '\n') {
            ++pos_;
        } else if (bytes_[pos_] == '\r') {
            ++pos_;
            if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
        }
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
    // Past the last byte that is neither a blank nor a line end.
    std::size_t content_end_ = 0;
};

std::string fault_message(ItemFault fault, const char* item_name, int row, int line) {
    std::string message = "the " + std::string(item_name) + " of row " + std::to_string(row) +
                          " (line " + std::to_string(line) + ") ";
    if (fault == ItemFault::QuoteInsideUnquoted) {
        message += "holds a double quote but does not begin with one";
    } else if (fault == ItemFault::LineBreakInsideQuotes) {
        message +=
            "holds a line break inside its double quotes, which a text of the table "
            "cannot hold";
    } else {
        message += "has more text after its closing double quote";
    }
    return message;
}

void append_line(std::string& out, const std::string& text) {
    out += kQuote;
    out += text;
    out += kQuote;
    out += kLineEnd;
}

// The rows of the file by the reading rules, or the first fault.
TableFileContent read_rows(std::string_view bytes) {
    TableFileContent content;
    // A row takes at least two bytes, so this bounds the rows without a pass over the bytes and
    // spares the copies of a growing vector; pages never written are never touched.
    content.rows.reserve(std::min<std::size_t>(kMaxRows, bytes.size() / 2 + 1));
    ItemReader reader(bytes);
    // Reads one item of the row, or says what is wrong with it.
    const auto read_item = [&reader](std::string_view& item, const char* item_name,
                                     int row) -> std::string {
        reader.skip_blanks();
        const std::size_t start = reader.position();
        const ItemFault fault = reader.next_item(item);
        if (fault == ItemFault::None) return {};
        return fault_message(fault, item_name, row, reader.line_of(start));
    };
    while (!reader.at_end()) {
        const int row_number = static_cast<int>(content.rows.size()) + 1;
        if (row_number > kMaxRows) {
            return {{}, "the file holds more than " + std::to_string(kMaxRows) + " rows"};
        }
        std::string_view code;
        std::string_view replacement;
        if (std::string error = read_item(code, "code", row_number); !error.empty()) {
            return {{}, std::move(error)};
        }
        if (reader.exhausted()) {
            return {{}, "the file ends after the code of row " + std::to_string(row_number)};
        }
        if (std::string error = read_item(replacement, "replacement text", row_number);
            !error.empty()) {
            return {{}, std::move(error)};
        }
        content.rows.push_back(TableRow{std::string(code), std::string(replacement)});
    }
    return content;
}

// Notepad's "Unicode" and "Unicode big endian" begin the file with one of these.
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

}  // namespace

TableFileContent read_table_file(std::string_view bytes) {
    TableFileContent content = read_rows(bytes);
    // Every other byte of such a file is a zero, so its first item is refused for a reason that
    // says nothing of the cause; a file that reads keeps its rows, whatever its first bytes.
    if (!content.ok() &&
        (bytes.starts_with(kUtf16LittleEndianMark) || bytes.starts_with(kUtf16BigEndianMark))) {
        content.error =
            "the file is written in UTF-16 (\"Unicode\" in Notepad), which the table file is "
            "not; save it again as UTF-8 or ANSI text";
    }
    return content;
}

std::string write_table_file(const std::vector<TableRow>& rows) {
    std::size_t size = 0;
    for (const TableRow& row : rows) size += row.code.size() + row.replacement.size() + 8;
    std::string out;
    out.reserve(size);
    for (const TableRow& row : rows) {
        append_line(out, row.code);
        append_line(out, row.replacement);
    }
    return out;
}

std::string table_file_with_rows(std::string_view bytes, const std::vector<TableRow>& rows,
                                 const std::vector<TableRow>& added) {
    std::string out(bytes);
    if (!out.empty() && !is_line_end(out.back())) out += "\r\n";
    out += write_table_file(added);
    std::vector<TableRow> all = rows;
    all.insert(all.end(), added.begin(), added.end());
    // A file in a form of its own (items on one line, a trailing comma) might not read back as
    // the rows appended: then the whole table is written in the Save format instead.
    const TableFileContent check = read_table_file(out);
    if (check.ok() && check.rows == all) return out;
    return write_table_file(all);
}

bool has_file_form(std::string_view text) {
    return text.find_first_of("\"\r\n") == std::string_view::npos;
}

}  // namespace pixdeck
