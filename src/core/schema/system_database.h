#pragma once
// The system database beside the program: the country and state lists shared by every Team
// database, the recent-database list (Settings) and Reminders.

#include <optional>
#include <string_view>
#include <vector>

#include "core/db/database.h"
#include "core/schema/team_tables.h"

namespace sk::schema {

inline constexpr std::string_view kSystemDatabaseFile = "WINKRDL4-1sys.mdb";

// Country, States, Settings and Reminders, in the order the check creates them.
const std::vector<TableSpec>& systemTables();

// The check run at start: shows "Checking System Tables", opens the system database in the
// program home (creating it, without a password, when missing), creates the tables it lacks, adds
// Reminders.DisableNetworkLogin when missing and fills an empty country or state list from its
// reference file. Nothing, after "Error Checking System Tables", when the check fails.
std::optional<Database> checkSystemDatabase();

enum class LoadResult { Loaded, FileMissing, Failed };

// Appends the lines of Country.txt to Country (which the caller found empty).
LoadResult loadCountries(Database& systemDb);
// Replaces the rows of States with the lines of States.txt.
LoadResult loadStates(Database& systemDb);

}  // namespace sk::schema
