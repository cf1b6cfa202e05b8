// The README's keys table against the tables the keys windows list and the shortcuts use.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "BITMAP_TO_BIN/windows/form1_keys.h"
#include "mazeplot/windows/editor_keys.h"

namespace {

using Row = std::tuple<std::string, std::string, std::string>;  // window, keys, what they do

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    // Without this return, a blank cell would pass npos to substr as its start, which throws
    // std::out_of_range.
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Cells of one table line that starts with '|'. The leading bar is dropped first, or an empty cell
// would come before the others; the closing bar adds none, since getline finds nothing after it.
// "| A | F1 | Help |" gives "A", "F1", "Help".
std::vector<std::string> cells_of(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream parts(line.substr(1));
    for (std::string cell; std::getline(parts, cell, '|');) {
        cells.push_back(trimmed(cell));
    }
    return cells;
}

// The rows of the first table under the heading "## Keys", or a row that says what is wrong.
std::vector<Row> readme_rows(const std::string& path) {
    std::ifstream readme(path);
    std::vector<Row> rows;
    bool in_section = false;
    bool header_seen = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("## ", 0) == 0) {
            if (in_section) {
                break;
            }
            // A "### " line does not match the prefix above, so a subheading does not end the
            // section.
            in_section = line == "## Keys";
            continue;
        }
        if (!in_section || line.empty() || line[0] != '|') {
            // Text or a blank line ends the table only once a row has been read; before that it is
            // skipped.
            if (in_section && header_seen && !rows.empty()) {
                break;
            }
            continue;
        }
        const std::vector<std::string> cells = cells_of(line);
        // The first table line is taken as the header whatever it holds, and the dashed line below
        // it is dropped by its first cell.
        if (!header_seen || cells.at(0).rfind("---", 0) == 0) {
            header_seen = true;
            continue;
        }
        if (cells.size() != 3) {
            // The odd line is kept as a row that matches no window, so the test fails and prints
            // it.
            rows.emplace_back("(not three cells)", line, "");
            continue;
        }
        rows.emplace_back(cells[0], cells[1], cells[2]);
    }
    return rows;
}

template <typename Windows>
void add_rows(const Windows& windows, std::vector<Row>& rows) {
    for (const common::WindowKeys& window : windows) {
        for (const common::KeyRow& key : window.rows) {
            rows.emplace_back(std::string(window.window), std::string(key.keys),
                              std::string(key.action));
        }
    }
}

std::string listed(const std::multiset<Row>& rows) {
    std::string text;
    for (const auto& [window, keys, action] : rows) {
        text += "\n  | " + window + " | " + keys + " | " + action + " |";
    }
    return text;
}

// The rows of `from` that `other` lacks, each as often as it is missing.
std::multiset<Row> missing(const std::vector<Row>& from, const std::vector<Row>& other) {
    std::multiset<Row> left(from.begin(), from.end());
    for (const Row& row : other) {
        if (const auto found = left.find(row); found != left.end()) {
            // Erasing by iterator takes out one copy; erasing by value would drop all equal rows.
            // A row twice in `from` and once in `other` is left once.
            left.erase(found);
        }
    }
    return left;
}

TEST(ReadmeKeys, TableHoldsExactlyTheWindowsKeys) {
    std::vector<Row> windows;
    // The order of these two calls counts: the last check expects the README to list the rows in
    // this sequence.
    add_rows(mazeplot::keys::kWindows, windows);
    add_rows(pixdeck::keys::kWindows, windows);
    const std::vector<Row> readme = readme_rows(QUILL_README);
    // An unreadable file also ends here, since it yields no rows.
    ASSERT_FALSE(readme.empty()) << "no table under \"## Keys\" in " << QUILL_README;

    EXPECT_EQ(missing(windows, readme), std::multiset<Row>())
        << "rows of the keys windows that the README lacks:" << listed(missing(windows, readme));
    EXPECT_EQ(missing(readme, windows), std::multiset<Row>())
        << "rows of the README that no keys window lists:" << listed(missing(readme, windows));
    // Order is compared only when both sides hold the same rows, so a missing row is not reported
    // as a wrong order too.
    if (!HasFailure()) {
        EXPECT_EQ(readme, windows) << "the README lists the rows in another order";
    }
}

}  // namespace
