#pragma once
// A temporary folder for one benchmark run that is also the program home and the settings folder,
// so that a run never touches the files of the person running it. Removed at the end, when the
// program home and settings folder of before come back.

#include <filesystem>
#include <string>

namespace sk::bench {

class BenchFolder {
public:
    explicit BenchFolder(const std::string& name);
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
    std::string savedHome_, savedConfig_;
};

}  // namespace sk::bench
