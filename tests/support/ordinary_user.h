// A step of a test run as an ordinary user, whom file permissions stop (root is never stopped
// by them).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace common::testing {

// What `step` returns, run in a child process as the user nobody when the test runs as root
// (else as the test's own user); "the child could not run" when it could not.
inline std::string as_ordinary_user(const std::function<std::string()>& step) {
    int ends[2];
    if (::pipe(ends) != 0) return "the child could not run";
    const pid_t child = ::fork();
    if (child < 0) return "the child could not run";
    if (child == 0) {
        ::close(ends[0]);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        const std::string said = step();
        (void)!::write(ends[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(ends[1]);
    std::string said;
    char buffer[512];
    for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child could not run";
    return said;
}

}  // namespace common::testing
