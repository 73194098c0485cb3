#pragma once
// A fresh temporary folder for one test, removed afterwards. It also becomes the program home,
// the settings folder and $HOME, so that no test touches the files of the person running it.

#include <filesystem>
#include <string>

namespace sk::test {

class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
    std::string savedHome_, savedProgramHome_, savedConfig_;
};

// Writes `bytes` to `file` (fixtures of damaged or foreign files).
void writeFile(const std::filesystem::path& file, const std::string& bytes);
std::string readFile(const std::filesystem::path& file);

// The source tree (for fixtures kept beside the tests).
std::filesystem::path sourceDir();

}  // namespace sk::test
