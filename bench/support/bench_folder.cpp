#include "bench_folder.h"

#include <cstdlib>
#include <random>

#include "core/app/paths.h"
#include "core/app/session.h"

namespace sk::bench {

BenchFolder::BenchFolder(const std::string& name) {
    std::random_device device;
    path_ = std::filesystem::temp_directory_path() / ("sk-bench-" + name + "-" + std::to_string(device()));
    std::filesystem::create_directories(path_ / "home");
    setenv("STRIDEKEEPER_HOME", (path_ / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (path_ / "config").c_str(), 1);
    paths::setProgramHome({});
}

BenchFolder::~BenchFolder() {
    session().reset();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace sk::bench
