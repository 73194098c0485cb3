#include "support/temp_home.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "core/app/paths.h"

namespace sk::test {
namespace {

std::string getEnv(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

void restoreEnv(const char* name, const std::string& value) {
    if (value.empty()) unsetenv(name);
    else setenv(name, value.c_str(), 1);
}

}  // namespace

TempHome::TempHome()
    : savedHome_(getEnv("HOME")), savedProgramHome_(getEnv("STRIDEKEEPER_HOME")), savedConfig_(getEnv("XDG_CONFIG_HOME")) {
    std::random_device device;
    path_ = std::filesystem::temp_directory_path() / ("sk-test-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(path_);
    setenv("HOME", path_.c_str(), 1);
    setenv("STRIDEKEEPER_HOME", (path_ / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (path_ / "config").c_str(), 1);
    std::filesystem::create_directories(path_ / "home");
    paths::setProgramHome({});
}

TempHome::~TempHome() {
    restoreEnv("HOME", savedHome_);
    restoreEnv("STRIDEKEEPER_HOME", savedProgramHome_);
    restoreEnv("XDG_CONFIG_HOME", savedConfig_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::filesystem::path sourceDir() { return SK_TEST_SOURCE_DIR; }

}  // namespace sk::test
