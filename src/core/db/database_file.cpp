#include "core/db/database_file.h"

#include <fstream>
#include <string>
#include <string_view>

namespace sk {

bool isForeignFile(const std::filesystem::path& path) {
    static constexpr std::string_view kHeader{"SQLite format 3\0", 16};
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string start(kHeader.size(), '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    return !in.bad() && start != kHeader;
}

}  // namespace sk
