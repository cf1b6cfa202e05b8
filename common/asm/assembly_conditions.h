// The lines nasm's preprocessor assembles: its conditionals (%if, %elif, %else, %endif and
// their kin) followed line by line, with the branches whose conditions cannot be known here.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace common {

// One branch of a conditional whose condition is not known from the text alone (a symbol
// defined on nasm's command line, a macro): the conditional's number in the text, from 0, and
// the branch's number within it, from 0.
struct Branch {
    std::size_t conditional = 0;
    std::size_t branch = 0;

    friend bool operator==(const Branch&, const Branch&) = default;
};

// The branches of unknown conditions that a line stands in, outermost first.
using BranchPath = std::vector<Branch>;

// Whether two lines may both be assembled: no conditional has them in different branches.
bool can_both_assemble(const BranchPath& one, const BranchPath& other);

// Follows the conditionals of a text read line by line. A condition is known when it is an
// integer constant ("%if 0", "%elif 1", "%ifn 0"); every other one (%ifdef, %ifidn, an
// expression of symbols, ...) may go either way, so its branches are all read and told apart.
class AssemblyConditions {
  public:
    // Reads the next line (without its line end); true when it is a conditional directive,
    // which is no statement of its own.
    bool read_line(std::string_view line);

    // Whether nasm may assemble the lines read now: false inside a branch it surely skips.
    bool assembled() const { return skipping_ == 0; }

    // The branches of unknown conditions the lines read now stand in.
    BranchPath branches() const;

  private:
    enum class State {
        Taken,    // this branch is assembled
        Skipped,  // this branch is not
        Unknown,  // this branch may be assembled
    };

    struct Open {
        std::size_t conditional = 0;
        std::size_t branch = 0;
        State state = State::Skipped;
        bool inside_skipped = false;  // the whole conditional stands in a skipped branch
        bool taken_before = false;    // an earlier branch is surely assembled
        bool unknown_before = false;  // an earlier branch may be assembled
    };

    void enter(State state);
    void next_branch(State state);

    std::vector<Open> open_;
    std::size_t skipping_ = 0;  // open conditionals whose current branch is skipped
    std::size_t conditionals_ = 0;
};

}  // namespace common
