#include "core/backup/backup_names.h"

#include "core/util/text.h"

namespace sk::backup {

namespace fs = std::filesystem;

fs::path backupFileName(const fs::path& folder, std::string_view prefix, std::string_view databaseName, int number) {
    return folder / (std::string(prefix) + std::string(databaseName) + "-" + zeroPadded(number, 2) + ".zip");
}

BackupTarget nextBackupFile(const fs::path& folder, std::string_view prefix, std::string_view databaseName) {
    constexpr int kHighest = 99;
    for (int n = 1; n <= kHighest; ++n) {
        auto file = backupFileName(folder, prefix, databaseName, n);
        std::error_code ec;
        if (!fs::exists(file, ec) && !ec) return {std::move(file), false};
    }
    return {backupFileName(folder, prefix, databaseName, 1), true};
}

std::string backupFilePatterns() {
    std::string patterns;
    for (const char* version : {"4-1", "4-0", "3-0", "2-0"})
        for (const char* kind : {"Bkup", "Archive"})
            patterns += std::string(patterns.empty() ? "" : " ") + "KRDL" + version + kind + "*.zip";
    return patterns;
}

}  // namespace sk::backup
