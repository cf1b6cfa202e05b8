#include "colour_table.h"

#include <functional>
#include <utility>

#include "table_file.h"
#include "text_form.h"

namespace pixdeck {

namespace {

const std::string kNoReplacement;

// The fewest places an index that holds any row has.
constexpr std::size_t kFewestSlots = 16;

std::uint32_t code_hash(std::string_view code) {
    const std::size_t hash = std::hash<std::string_view>{}(code);
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

}  // namespace

ColourTable::ColourTable(std::vector<TableRow> rows)
    : rows_(std::move(rows)), index_current_(rows_.empty()) {}

void ColourTable::add(std::string code, std::string replacement) {
    rows_.push_back({std::move(code), std::move(replacement)});
    // An index out of date is built whole by the next lookup, this row with the others.
    if (!index_current_) return;
    // An earlier row with the same code keeps answering, so only a new code enters the index.
    if (2 * (used_slots_ + 1) > slots_.size()) {
        rebuild_index();
    } else {
        index_row(size() - 1);
    }
}

void ColourTable::remove_at(int position) {
    if (position < 0 || position >= size()) return;
    rows_.erase(rows_.begin() + position);
    // Every later row moves up one place and a later row of the removed code may now answer
    // for it: the index is built again, by the next lookup.
    index_current_ = false;
}

void ColourTable::assign(std::vector<TableRow> rows) {
    rows_ = std::move(rows);
    index_current_ = false;
}

const std::string& ColourTable::find_replacement(std::string_view code) const {
    const int row = first_row_of(code);
    return row < 0 ? kNoReplacement : rows_[static_cast<std::size_t>(row)].replacement;
}

int ColourTable::first_row_of(std::string_view code) const {
    ensure_index();
    if (slots_.empty()) return -1;
    return slots_[slot_of(code, code_hash(code))].row;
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

std::size_t ColourTable::slot_of(std::string_view code, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t place = hash & mask;; place = (place + 1) & mask) {
        const Slot& slot = slots_[place];
        if (slot.row < 0) return place;
        if (slot.hash == hash && rows_[static_cast<std::size_t>(slot.row)].code == code) {
            return place;
        }
    }
}

void ColourTable::index_row(int row) const {
    const std::string& code = rows_[static_cast<std::size_t>(row)].code;
    const std::uint32_t hash = code_hash(code);
    Slot& slot = slots_[slot_of(code, hash)];
    if (slot.row >= 0) return;
    slot = {row, hash};
    ++used_slots_;
}

void ColourTable::ensure_index() const {
    if (!index_current_) rebuild_index();
}

void ColourTable::rebuild_index() const {
    index_current_ = true;
    used_slots_ = 0;
    if (rows_.empty()) {
        slots_.clear();
        return;
    }
    std::size_t places = kFewestSlots;
    while (places < 2 * rows_.size()) places *= 2;
    slots_.assign(places, Slot{});
    for (int row = 0; row < size(); ++row) index_row(row);
}

}  // namespace pixdeck
