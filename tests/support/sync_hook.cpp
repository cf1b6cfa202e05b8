#include "sync_hook.h"

#include <dlfcn.h>

#include <utility>

namespace common::testing {

// The step of the DuringSync that lives, if any.
std::function<void(int)> g_during_sync;

DuringSync::DuringSync(std::function<void(int)> step) { g_during_sync = std::move(step); }

DuringSync::~DuringSync() { g_during_sync = nullptr; }

}  // namespace common::testing

// The C library's fdatasync(), after the test's step: linked into a test program, it takes the
// place of the C library's for every call the program makes.
extern "C" int fdatasync(int fd) {
    using Real = int (*)(int);
    static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "fdatasync"));
    if (common::testing::g_during_sync) common::testing::g_during_sync(fd);
    return real(fd);
}
