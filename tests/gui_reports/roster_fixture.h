#pragma once
// A report database with a roster of athletes in the athlete report table, for the shipped roster,
// contact and label templates.

#include <string>
#include <vector>

#include "core/db/database.h"
#include "core/reports/compose_report.h"

namespace sk::test {

struct RosterTeam {
    std::string code, name;
    int athletes;
};

// Creates the report table (the columns the athlete templates print) and the parameter row.
Database makeRosterDatabase(const std::filesystem::path& file, const std::vector<RosterTeam>& teams);

// The report laid out with `metrics`; fails the test when the template cannot be used.
reports::ReportDocument composeOrFail(Database& db, const reports::ReportRequest& request,
                                      const reports::TextMetrics& metrics);

}  // namespace sk::test
