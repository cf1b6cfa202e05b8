#include "colour_table.h"

#include <utility>

#include "table_file.h"
#include "text_form.h"

namespace pixdeck {

namespace {
const std::string kNoReplacement;
}

ColourTable::ColourTable(std::vector<TableRow> rows) : rows_(std::move(rows)) { rebuild_index(); }

void ColourTable::add(std::string code, std::string replacement) {
    // An earlier row with the same code keeps answering, so only a new code enters the index.
    first_row_.try_emplace(code, size());
    rows_.push_back({std::move(code), std::move(replacement)});
}

void ColourTable::remove_at(int position) {
    if (position < 0 || position >= size()) return;
    const std::string removed_code = std::move(rows_[static_cast<std::size_t>(position)].code);
    rows_.erase(rows_.begin() + position);

    for (auto& [code, first] : first_row_) {
        if (first > position) --first;
    }
    const auto entry = first_row_.find(removed_code);
    if (entry == first_row_.end() || entry->second != position) return;
    // The removed row was the first with its code: a later row with that code now answers.
    for (int row = position; row < size(); ++row) {
        if (rows_[static_cast<std::size_t>(row)].code == removed_code) {
            entry->second = row;
            return;
        }
    }
    first_row_.erase(entry);
}

void ColourTable::assign(std::vector<TableRow> rows) {
    rows_ = std::move(rows);
    rebuild_index();
}

const std::string& ColourTable::find_replacement(std::string_view code) const {
    const auto entry = first_row_.find(code);
    if (entry == first_row_.end()) return kNoReplacement;
    return rows_[static_cast<std::size_t>(entry->second)].replacement;
}

int ColourTable::first_row_of(std::string_view code) const {
    const auto entry = first_row_.find(code);
    return entry == first_row_.end() ? -1 : entry->second;
}

std::string ColourTable::add_refusal(std::string_view code, std::string_view replacement) const {
    if (full()) {
        return "The table already holds " + std::to_string(kMaxRows) +
               " rows, the most it can hold. The row was not added.";
    }
    const std::pair<const char*, std::string_view> texts[] = {
        {"The colour code", code}, {"The replacement text", replacement}};
    for (const auto& [name, text] : texts) {
        if (!has_file_form(text)) {
            return std::string(name) +
                   " holds a double quote or a line break, which the table file cannot store. "
                   "The row was not added.";
        }
        if (const std::size_t length = shown_length(text); length > kMaxAddedTextLength) {
            return std::string(name) + " is " + std::to_string(length) +
                   " characters long, more than the " + std::to_string(kMaxAddedTextLength) +
                   " a table text may hold. The row was not added.";
        }
    }
    return {};
}

void ColourTable::rebuild_index() {
    first_row_.clear();
    first_row_.reserve(rows_.size());
    for (int row = 0; row < size(); ++row) {
        first_row_.try_emplace(rows_[static_cast<std::size_t>(row)].code, row);
    }
}

}  // namespace pixdeck
