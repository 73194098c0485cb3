#include "core/app/paths.h"

#include <cstdlib>

namespace sk::paths {
namespace {

std::filesystem::path homeOverride;

std::filesystem::path fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path{};
}

std::filesystem::path userHome() {
    auto home = fromEnvironment("HOME");
    return home.empty() ? std::filesystem::current_path() : home;
}

std::filesystem::path xdg(const char* variable, const char* fallback) {
    auto base = fromEnvironment(variable);
    return base.empty() ? userHome() / fallback : base;
}

// The data an installed program ships sits beside its bin folder (<prefix>/share/stridekeeper),
// wherever the prefix is: the program can be installed into any folder and moved.
std::filesystem::path installedBesideProgram() {
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    auto data = program.parent_path().parent_path() / "share" / "stridekeeper";
    return std::filesystem::is_directory(data, ec) ? data : std::filesystem::path{};
}

}  // namespace

std::filesystem::path programHome() {
    if (!homeOverride.empty()) return homeOverride;
    if (auto home = fromEnvironment("STRIDEKEEPER_HOME"); !home.empty()) return home;
    return xdg("XDG_DATA_HOME", ".local/share") / "stridekeeper";
}

std::filesystem::path sharedData() {
    if (auto data = fromEnvironment("STRIDEKEEPER_DATA"); !data.empty()) return data;
    if (auto data = installedBesideProgram(); !data.empty()) return data;
    std::error_code ec;
    if (std::filesystem::is_directory(SK_SOURCE_DATA_DIR, ec)) return SK_SOURCE_DATA_DIR;
    return SK_INSTALL_DATA_DIR;
}

std::filesystem::path userGuide() {
    std::error_code ec;
    for (const auto& guide : {sharedData() / "help" / "user-guide.md",
                              std::filesystem::path(SK_SOURCE_DATA_DIR).parent_path() / "docs" / "user-guide.md"})
        if (std::filesystem::is_regular_file(guide, ec)) return guide;
    return {};
}

std::filesystem::path dataFolder() { return userHome() / "KRDL3Data"; }

std::filesystem::path settingsFile() { return xdg("XDG_CONFIG_HOME", ".config") / "stridekeeper" / "stridekeeper.ini"; }

void setProgramHome(const std::filesystem::path& home) { homeOverride = home; }

bool ensureFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return std::filesystem::is_directory(folder, ec);
}

}  // namespace sk::paths
