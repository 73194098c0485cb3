#pragma once
// The File menu's commands on the Team database as a whole: open or create by name, the recent
// entries, repair and compact, and deleting the database.

#include <filesystem>
#include <optional>
#include <string_view>

#include "core/app/login.h"

namespace sk {

// Refuses a command that needs an open database when none is open. Returns true when one is open.
bool requireOpenDatabase();

// The database file a typed or chosen name stands for: ".mdb" is added when the name lacks it, and
// a name without a folder lies in the data folder. Nothing for a name that cannot be a file here.
std::optional<std::filesystem::path> databaseFileFromName(std::string_view name);

// Open / New: an existing file is opened (with the log-in when one is needed), a new name creates a
// Team database. An invalid name gives "Not a valid filename: " and the name.
bool openOrCreateDatabase(std::string_view name, const LogInPrompt& prompt);

// A recent entry: a file that no longer exists is refused with "That file no longer exists." and
// leaves no database open; else it is opened with the log-in when one is needed.
bool openRecent(const std::filesystem::path& database, const LogInPrompt& prompt);

// Repair/Compact: refused after a report has been run in this run of the program; else asks
// whether to go on and runs the repair.
bool repairDatabaseCommand();

// Reports call this when they run: the repair is refused from then on.
void noteReportRun();
bool reportRunThisSession();
void resetReportRun();

// Delete Current Database: after "Are you sure you want to permanently delete this database: " and
// the path, closes the database and deletes its file, its password file and its recent entry.
bool deleteCurrentDatabase();

}  // namespace sk
