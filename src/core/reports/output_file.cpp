#include "core/reports/output_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>

#include "core/i18n/local_string.h"

namespace sk::reports {

std::string cannotWriteMessage(const std::filesystem::path& target, const std::string& reason) {
    return GetLocalString(2920, "File Processing Error.") + " " + target.string() + (reason.empty() ? "" : ": " + reason);
}

std::optional<std::string> replaceFile(const std::filesystem::path& target,
                                       const std::function<bool(const std::filesystem::path&)>& write) {
    std::error_code ec;
    if (std::filesystem::is_directory(target, ec)) return cannotWriteMessage(target, std::strerror(EISDIR));
    std::random_device random;
    auto temporary = target;
    temporary += ".tmp" + std::to_string(random() % 1000000);
    errno = 0;
    const bool written = write(temporary);
    const int error = errno;
    if (!written) {
        std::filesystem::remove(temporary, ec);
        return cannotWriteMessage(target, error ? std::strerror(error) : std::string{});
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return cannotWriteMessage(target, ec.message());
    }
    return std::nullopt;
}

std::optional<std::string> writeTextFile(const std::string& text, const std::filesystem::path& target) {
    return replaceFile(target, [&](const std::filesystem::path& temporary) {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        return static_cast<bool>(out);
    });
}

}  // namespace sk::reports
