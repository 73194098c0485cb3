#pragma once
// Command families of stridekeeper-cli register themselves here, one file each, so that adding a
// command touches no shared file:
//
//   static const sk::cli::Registration reg{"db", [](CLI::App& app, sk::cli::Context& ctx) { ... }};

#include <CLI/CLI.hpp>

#include <functional>
#include <string>
#include <vector>

namespace sk::cli {

// What every command shares: the global options as parsed, and the exit status it leaves.
struct Context {
    std::string password;  // database password; empty means the setting
    int exitCode = 0;      // 0 success, 1 refused or failed
};

using Installer = std::function<void(CLI::App& app, Context& context)>;

struct Registration {
    Registration(std::string name, Installer install);
};

// Every registration, in the order of their names.
std::vector<std::pair<std::string, Installer>>& registrations();

// Prints one result line: "key=value".
void printValue(std::string_view key, std::string_view value);

}  // namespace sk::cli
