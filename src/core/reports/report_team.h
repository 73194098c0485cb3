#pragma once
// The chosen team of a report: its name for the selection line, and its row in the report
// database's TEAM table for templates that print the team's details.

#include <cstdint>
#include <optional>
#include <string>

#include "core/db/database.h"
#include "core/reports/report_case.h"

namespace sk::reports {

// The team's name, else its code; empty for no team or one that is not on file.
std::string teamName(Database& teamDb, const std::optional<std::int64_t>& team);

// Empties the report's TEAM table and copies the team's row into it.
void copyTeamToReport(Database& teamDb, Database& reportDb, std::int64_t team, const ReportCase& textCase);

}  // namespace sk::reports
