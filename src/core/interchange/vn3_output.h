#pragma once
// An interchange file being written: line n goes to the n-th record of 122 bytes (120 columns,
// CR, LF). The running line number counts the lines written so far.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sk::vn3 {

inline constexpr int kRecordLength = 122;

class Output {
public:
    // Creates (or empties) the file. Throws std::runtime_error when it cannot be created.
    explicit Output(std::filesystem::path file);

    const std::filesystem::path& path() const { return path_; }
    int lineNumber() const { return lineNumber_; }

    // Writes finished 120-column lines as the next records and hands them to the system.
    // Throws std::runtime_error on failure; the line number then stays where it was, so that the
    // same lines written again go to the same records.
    void write(const std::vector<std::string>& lines);

    // Flushes the file. Throws std::runtime_error on failure.
    void close();

private:
    [[noreturn]] void fail() const;

    std::filesystem::path path_;
    std::ofstream stream_;
    int lineNumber_ = 0;
};

}  // namespace sk::vn3
