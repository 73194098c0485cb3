#pragma once
// The reference text files: the country list, the active state list, the four state lists to
// choose from and the starting codes. The program ships them read-only; a copy in the program home
// (the active state list after a switch, or one the person put there) takes precedence.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sk::schema {

inline constexpr std::string_view kCountryFile = "Country.txt";
inline constexpr std::string_view kStatesFile = "States.txt";
inline constexpr std::string_view kStatesBackupFile = "STATES.BAK";
inline constexpr std::string_view kCodesFile = "Codes.txt";

// The file of that name in the program home when present, else the shipped one.
std::filesystem::path referenceFile(std::string_view name);

// The comma-separated fields of every line that is not blank; nothing when the file cannot be read.
std::optional<std::vector<std::vector<std::string>>> readCsvFile(const std::filesystem::path& file);

}  // namespace sk::schema
