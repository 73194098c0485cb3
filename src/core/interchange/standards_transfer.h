#pragma once
// Standards files: one standard file as interchange lines (A1 of type 11, then one I1 per row),
// named "Standards-<name>.tcl". The import reads such a file, or the first such member of a zip
// file, and takes the standard's name from the file name.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace sk {

class Database;

// Writes the file into `folder` and says how many rows went out. Gives the file, or nothing when
// refused, declined or failed.
std::optional<std::filesystem::path> ExportStandards(Database& db, const std::string& name,
                                                     const std::filesystem::path& folder);

// The standard name of a file named "Standards-<name>.tcl"; nothing for any other name.
std::optional<std::string> standardsFileName(const std::filesystem::path& file);

// Imports a standards file (".tcl" or a zip holding one) as the standard `newName` or the one its
// name gives, replacing a file of that name after the question, all in one transaction. Gives
// the number of rows imported.
std::optional<std::int64_t> ImportStandards(Database& db, const std::filesystem::path& file,
                                            const std::optional<std::string>& newName);

}  // namespace sk
