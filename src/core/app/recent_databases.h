#pragma once
// The list of recently opened Team databases, kept in the system database's Settings table with
// the standard and record lists that were in use with each.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/db/date.h"

namespace sk {

struct RecentDatabase {
    std::filesystem::path fullName;
    std::string shortName;
    std::string standardFile;
    std::int64_t record = 0;
    std::optional<DateTime> date;
};

// Longest path the recent list keeps, in characters.
inline constexpr std::size_t kMaxRecentPathLength = 250;

// Records the session's current database in the recent list (or updates its row) with the current
// standard and record lists and the time now. A path longer than 250 characters is not saved:
// "The path of you last opened database is too long to save." Returns true when saved.
bool SaveLastDatabase();

// The recent list, newest first.
std::vector<RecentDatabase> recentDatabases();

// Removes a database from the recent list (after it was deleted).
void forgetRecentDatabase(const std::filesystem::path& database);

// Takes the standard and record lists last used with the session's current database from its row
// of the recent list (none when it has no row).
void restoreListsFromRecent();

}  // namespace sk
