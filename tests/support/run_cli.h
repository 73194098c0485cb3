#pragma once
// Runs the real stridekeeper-cli program and captures what it printed.

#include <string>
#include <vector>

namespace sk::test {

struct CliResult {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs stridekeeper-cli with `args` (each passed as one argument, no shell expansion), with the
// test's environment (so a TempHome applies) and no standard input.
CliResult runCli(const std::vector<std::string>& args);

}  // namespace sk::test
