#pragma once
// Records files: one record list as interchange lines (A1 of type 08, then G1 and G2 per record),
// named after the list ("<name>_REC.tcl"). The import takes the list's name from the file name:
// without the extension and a final "_REC", and a final "-IN" (indoor) or "-OUT" (outdoor); a
// file without either keeps the kind its records carry.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace sk {

class Database;

// Writes the list into `folder` and says how many records went out. Gives the file, or nothing
// when refused, declined or failed.
std::optional<std::filesystem::path> ExportRecords(Database& db, std::int64_t list,
                                                   const std::filesystem::path& folder);

// The list name a records file's name gives, and its kind when the name says ("I" or "O").
struct RecordsFileName {
    std::string name;
    std::string outdoor;  // empty when the name does not say
};
std::optional<RecordsFileName> recordsFileName(const std::filesystem::path& file);

// Imports a records file as a list (named `newName` when given), replacing a list of that name
// and kind after the question, all in one transaction. Gives the number of records imported.
std::optional<std::int64_t> ImportRecords(Database& db, const std::filesystem::path& file,
                                          const std::optional<std::string>& newName);

}  // namespace sk
