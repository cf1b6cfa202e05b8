/*
 * Spawns each command as a child process, times it on the steady clock from spawn to exit, and
 * gathers the times command by command, ending the whole bench at the first failed run.
 */
#include "process_runs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace bench {

double run_ms(const std::vector<std::string>& command) {
    std::vector<char*> arguments;
    // The pointers borrow from `command`, so its strings must stay unchanged until the spawn
    // returns.
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the first element must be a path to the program.
    const int spawned =
        posix_spawn(&pid, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    // Death by a signal counts as failure too, as WIFEXITED is then false.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

std::vector<std::vector<double>> interleaved(const std::vector<std::vector<std::string>>& commands,
                                             int rounds) {
    std::vector<std::vector<double>> times(commands.size());
    for (int round = 0; round < rounds; ++round) {
        // With commands A and B and two rounds the order is A, B, A, B, and times[0] holds the
        // first and third runs.
        for (std::size_t c = 0; c < commands.size(); ++c) {
            const double ms = run_ms(commands[c]);
            if (ms < 0) {
                std::fprintf(stderr, "bench: %s failed\n", commands[c][0].c_str());
                std::exit(1);
            }
            times[c].push_back(ms);
        }
    }
    return times;
}

}  // namespace bench
