#pragma once
// "IMPERR.LOG": the lines of the last import that were not imported, each after a line giving its
// number in the file and the reason. The log is emptied when an import starts.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace sk::vn3 {

class ImportLog {
public:
    // Empties (creates) the log. A log that cannot be written is told once; the import goes on.
    explicit ImportLog(const std::filesystem::path& file);

    // `lineNumber` counts from 1; `line` is the file's line (Windows-1252).
    void add(std::size_t lineNumber, std::string_view line, std::string_view reason);

    long long count() const { return count_; }

private:
    std::ofstream out_;
    long long count_ = 0;
};

}  // namespace sk::vn3
