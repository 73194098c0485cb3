#include "support/run_cli.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "support/temp_home.h"

namespace sk::test {
namespace {

std::string shellQuote(const std::string& arg) {
    std::string out = "'";
    for (char c : arg) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

}  // namespace

CliResult runCli(const std::vector<std::string>& args) {
    // The program runs with the sanitizers of the test build; the fonts of PDF output keep
    // allocations for the life of the process, which the suppressions name.
    std::string command = "LSAN_OPTIONS=suppressions=" + shellQuote((sourceDir() / "tests/support/lsan.supp").string()) +
                          " " + shellQuote(SK_TEST_CLI);
    for (const auto& a : args) command += " " + shellQuote(a);
    std::random_device device;
    const auto base = std::filesystem::temp_directory_path() / ("sk-cli-" + std::to_string(device()));
    const auto outFile = base.string() + ".out", errFile = base.string() + ".err";
    command += " </dev/null >" + shellQuote(outFile) + " 2>" + shellQuote(errFile);
    const int status = std::system(command.c_str());
    CliResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readFile(outFile);
    result.err = readFile(errFile);
    std::filesystem::remove(outFile);
    std::filesystem::remove(errFile);
    return result;
}

}  // namespace sk::test
