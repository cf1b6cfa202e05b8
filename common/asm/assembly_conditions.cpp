#include "common/asm/assembly_conditions.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/asm/asm_syntax.h"

namespace common {

namespace {

// A condition's value where the text alone gives it: an integer constant.
std::optional<bool> known_value(std::string_view condition) {
    const ByteValue value = read_byte(condition);
    if (value.status == ByteStatus::NotNumber) return std::nullopt;
    return value.number != 0;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return out;
}

}  // namespace

bool can_both_assemble(const BranchPath& one, const BranchPath& other) {
    for (const Branch& a : one) {
        for (const Branch& b : other) {
            if (a.conditional == b.conditional && a.branch != b.branch) return false;
        }
    }
    return true;
}

bool AssemblyConditions::read_line(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\v\f");
    if (first == std::string_view::npos || line[first] != '%') return false;
    const Statement statement = read_statement(line);
    const std::string_view code = statement.code.text;
    if (code.size() < 2 || code.front() != '%') return false;
    std::size_t end = 1;
    while (end < code.size() && in_class(code[end], kLabelChar)) ++end;
    const std::string word = lower(code.substr(1, end - 1));
    std::string_view condition = code.substr(end);
    while (!condition.empty() && in_class(condition.front(), kSpace)) condition.remove_prefix(1);

    const bool plain_if = word == "if" || word == "ifn";
    const bool plain_elif = word == "elif" || word == "elifn";
    std::optional<bool> value;
    if (plain_if || plain_elif) {
        value = known_value(condition);
        if (value && word.back() == 'n') value = !*value;
    }
    const auto state_of = [](std::optional<bool> known) {
        return !known ? State::Unknown : *known ? State::Taken : State::Skipped;
    };
    if (word.starts_with("if")) {
        enter(state_of(value));
    } else if (word.starts_with("elif")) {
        next_branch(state_of(value));
    } else if (word == "else") {
        next_branch(State::Taken);
    } else if (word == "endif") {
        if (!open_.empty()) open_.pop_back();
    } else {
        return false;
    }
    skipping_ =
        static_cast<std::size_t>(std::count_if(open_.begin(), open_.end(), [](const Open& o) {
            return o.inside_skipped || o.state == State::Skipped;
        }));
    return true;
}

void AssemblyConditions::enter(State state) {
    Open open;
    open.conditional = conditionals_++;
    open.inside_skipped = skipping_ > 0;
    open.state = state;
    open.taken_before = state == State::Taken;
    open.unknown_before = state == State::Unknown;
    open_.push_back(open);
}

void AssemblyConditions::next_branch(State state) {
    if (open_.empty()) return;  // an %elif or %else without its %if, which nasm refuses
    Open& open = open_.back();
    ++open.branch;
    // A branch after one surely taken is skipped; after one that may be taken, it may be taken
    // only where its own condition allows it.
    if (open.taken_before) {
        state = State::Skipped;
    } else if (open.unknown_before && state == State::Taken) {
        state = State::Unknown;
    }
    open.state = state;
    open.taken_before = open.taken_before || state == State::Taken;
    open.unknown_before = open.unknown_before || state == State::Unknown;
}

BranchPath AssemblyConditions::branches() const {
    BranchPath path;
    for (const Open& open : open_) {
        if (open.state == State::Unknown) path.push_back({open.conditional, open.branch});
    }
    return path;
}

}  // namespace common
