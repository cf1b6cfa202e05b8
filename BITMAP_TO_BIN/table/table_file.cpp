#include "table_file.h"

#include <cstddef>

namespace pixdeck {

namespace {

constexpr char kQuote = '"';
constexpr char kComma = ',';
constexpr std::string_view kLineEnd = "\r\n";

bool is_line_end(char c) { return c == '\r' || c == '\n'; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Walks the bytes of a table file item by item.
class ItemReader {
  public:
    explicit ItemReader(std::string_view bytes) : bytes_(bytes) {}

    // True when only blanks and line ends are left, so no further row begins.
    bool at_end() const {
        for (std::size_t i = pos_; i < bytes_.size(); ++i) {
            if (!is_blank(bytes_[i]) && !is_line_end(bytes_[i])) return false;
        }
        return true;
    }

    bool exhausted() const { return pos_ >= bytes_.size(); }

    // Reads one item and the separator after it.
    std::string next_item() {
        skip_blanks();
        std::string item;
        if (pos_ < bytes_.size() && bytes_[pos_] == kQuote) {
            const std::size_t start = pos_ + 1;
            const std::size_t close = bytes_.find(kQuote, start);
            const std::size_t end = close == std::string_view::npos ? bytes_.size() : close;
            item.assign(bytes_.substr(start, end - start));
            pos_ = close == std::string_view::npos ? bytes_.size() : close + 1;
            // Anything between the closing quote and the separator belongs to no item.
            while (pos_ < bytes_.size() && bytes_[pos_] != kComma && !is_line_end(bytes_[pos_])) {
                ++pos_;
            }
        } else {
            const std::size_t start = pos_;
            while (pos_ < bytes_.size() && bytes_[pos_] != kComma && !is_line_end(bytes_[pos_])) {
                ++pos_;
            }
            std::size_t end = pos_;
            while (end > start && is_blank(bytes_[end - 1])) --end;
            item.assign(bytes_.substr(start, end - start));
        }
        skip_separator();
        return item;
    }

  private:
    void skip_blanks() {
        while (pos_ < bytes_.size() && is_blank(bytes_[pos_])) ++pos_;
    }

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
};

void append_line(std::string& out, const std::string& text) {
    out += kQuote;
    out += text;
    out += kQuote;
    out += kLineEnd;
}

}  // namespace

TableFileContent read_table_file(std::string_view bytes) {
    TableFileContent content;
    ItemReader reader(bytes);
    while (!reader.at_end()) {
        const int row_number = static_cast<int>(content.rows.size()) + 1;
        if (row_number > kMaxRows) {
            return {{}, "the file holds more than " + std::to_string(kMaxRows) + " rows"};
        }
        std::string code = reader.next_item();
        if (reader.exhausted()) {
            return {{}, "the file ends after the code of row " + std::to_string(row_number)};
        }
        std::string replacement = reader.next_item();
        content.rows.push_back({std::move(code), std::move(replacement)});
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

bool has_file_form(std::string_view text) {
    return text.find_first_of("\"\r\n") == std::string_view::npos;
}

}  // namespace pixdeck
