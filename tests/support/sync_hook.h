// A step that a test runs inside every fdatasync() of its program: the moment a save's new text
// is on the disk and has not yet taken the old file's place.
#pragma once

#include <functional>

namespace common::testing {

// Runs `step` (with the descriptor being synced) in every fdatasync() while the object lives.
class DuringSync {
  public:
    explicit DuringSync(std::function<void(int)> step);
    ~DuringSync();
    DuringSync(const DuringSync&) = delete;
    DuringSync& operator=(const DuringSync&) = delete;
};

}  // namespace common::testing
