// Programs run as whole processes for the command-line benchmarks: one run's wall time, and
// rounds of several commands in turn.
#pragma once

#include <string>
#include <vector>

namespace bench {

// Runs a program with its output thrown away and returns its wall time in milliseconds, or a
// negative figure when it did not end with status 0.
double run_ms(const std::vector<std::string>& command);

// `rounds` runs of each command in turn, so that all of them see the same machine; the times
// of each command in the order given. A command that fails ends the bench with a message.
std::vector<std::vector<double>> interleaved(const std::vector<std::vector<std::string>>& commands,
                                             int rounds);

}  // namespace bench
