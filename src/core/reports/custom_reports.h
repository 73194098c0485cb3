#pragma once
// Saved custom reports (CUSTOMRPTS): a top marks selection kept under a name, to run again. Each
// choice that has a column of its own is kept (Type 1 marks a top marks selection); one meet,
// indoor or outdoor, the region, the age bounds, headers, the spreadsheet and the custom event
// order have no column and start from their defaults when a report is loaded.

#include <optional>
#include <string>
#include <vector>

#include "core/db/database.h"
#include "core/reports/top_marks_selection.h"

namespace sk::reports {

// Saves the selection under `name`, replacing a saved report of that name. An empty name is
// refused with its message.
bool SaveCustomReport(Database& teamDb, const std::string& name, const TopMarksSelection& selection);

// The names of the saved top marks reports, in name order.
std::vector<std::string> CustomReportNames(Database& teamDb);

std::optional<TopMarksSelection> LoadCustomReport(Database& teamDb, const std::string& name);

// False when no report has that name.
bool DeleteCustomReport(Database& teamDb, const std::string& name);

}  // namespace sk::reports
