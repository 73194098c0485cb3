#pragma once
// Names of backup zips: the prefix, the database's name, "-" and a two-digit number from 01 to 99
// ("KRDL4-1BkupMyTrackTeam-01.zip").

#include <filesystem>
#include <string>
#include <string_view>

namespace sk::backup {

inline constexpr std::string_view kBackupPrefix = "KRDL4-1Bkup";
inline constexpr std::string_view kArchivePrefix = "KRDL4-1Archive-";

std::filesystem::path backupFileName(const std::filesystem::path& folder, std::string_view prefix,
                                     std::string_view databaseName, int number);

struct BackupTarget {
    std::filesystem::path file;
    bool exists = false;  // every number is taken: the file is number 01, to be overwritten
};

// The first number whose file is not in `folder`; number 01, marked as existing, when all 99 are.
BackupTarget nextBackupFile(const std::filesystem::path& folder, std::string_view prefix,
                            std::string_view databaseName);

// The patterns a restore offers: backups and archives of this version and of the three older
// major versions.
std::string backupFilePatterns();

}  // namespace sk::backup
