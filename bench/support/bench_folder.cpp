#include "bench_folder.h"

#include <cstdlib>
#include <random>

#include "core/app/paths.h"
#include "core/app/session.h"

namespace sk::bench {
namespace {

std::string getEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void restoreEnv(const char* name, const std::string& value) {
    if (value.empty()) unsetenv(name);
    else setenv(name, value.c_str(), 1);
}

}  // namespace

BenchFolder::BenchFolder(const std::string& name)
    : savedHome_(getEnv("STRIDEKEEPER_HOME")), savedConfig_(getEnv("XDG_CONFIG_HOME")) {
    // The session exists before a folder kept in a static does, so it outlives the folder, whose
    // end closes it (statics end in the reverse order of their making).
    session();
    std::random_device device;
    path_ = std::filesystem::temp_directory_path() / ("sk-bench-" + name + "-" + std::to_string(device()));
    std::filesystem::create_directories(path_ / "home");
    setenv("STRIDEKEEPER_HOME", (path_ / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (path_ / "config").c_str(), 1);
    paths::setProgramHome({});
}

BenchFolder::~BenchFolder() {
    session().reset();
    restoreEnv("STRIDEKEEPER_HOME", savedHome_);
    restoreEnv("XDG_CONFIG_HOME", savedConfig_);
    paths::setProgramHome({});
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace sk::bench
