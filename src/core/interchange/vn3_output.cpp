/*
 * Writes lines to a file as fixed-length records, each followed by CR LF, and turns any stream
 * failure into a std::runtime_error naming the path and the system error text.
 */
#include "core/interchange/vn3_output.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace sk::vn3 {

Output::Output(std::filesystem::path file) : path_(std::move(file)) {
    stream_.open(path_, std::ios::binary | std::ios::out | std::ios::trunc);
    if (!stream_) fail();
}

void Output::write(const std::vector<std::string>& lines) {
    stream_.clear();
    // The write starts at the byte given by the line count rather than appending, so a retried
    // batch lands on the same records: after 3 lines it starts at byte 366.
    stream_.seekp(static_cast<std::streamoff>(lineNumber_) * kRecordLength);
    for (const auto& line : lines) {
        stream_.write(line.data(), static_cast<std::streamsize>(line.size()));
        stream_.write("\r\n", 2);
    }
    stream_.flush();
    if (!stream_) fail();
    // This is reached only when nothing failed, because fail throws.
    lineNumber_ += static_cast<int>(lines.size());
}

void Output::close() {
    stream_.close();
    if (stream_.fail()) fail();
}

void Output::fail() const {
    throw std::runtime_error("Error writing " + path_.string() + ": " + std::strerror(errno));
}

}  // namespace sk::vn3
