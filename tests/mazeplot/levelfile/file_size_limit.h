// A lower file-size limit for the test process while an object lives.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace mazeplot::testing {

// SIGXFSZ is ignored meanwhile, as the editor's main() ignores it, so that a write past the
// limit fails for real (tests run as root, whom file permissions do not stop) instead of ending
// the process.

class FileSizeLimit {
  public:
    // Lowers the limit to `bytes` until the object goes.
    explicit FileSizeLimit(rlim_t bytes) {
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit lowered = previous_;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previous_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit previous_{};
    void (*previous_handler_)(int) = nullptr;
};

}  // namespace mazeplot::testing
