#pragma once
// The parameter row (RPTWINSK) every report writes before its template runs, and the lines it
// prints under the title.

#include <cstdint>
#include <optional>
#include <string>

#include "core/db/database.h"
#include "core/reports/report_case.h"

namespace sk {
struct Options;
}

namespace sk::reports {

struct ReportParameters {
    std::string title;
    std::string sortBy;  // the report's sort choice, or ReportCase::sortByFlag()
    std::string teamLine;
    std::string meetLine;
    std::string miscLine;
    std::string dateLine;
};

// Empties RPTWINSK and writes its one row: the given texts, the organisation's two header lines
// (Line1, Line2), the sex words of the options' wording (`sexWording`), today's date, the open range's name and the report language.
void SetReportParameters(Database& reportDb, const ReportParameters& parameters, const Options& options);

// What the report form chose, for the line printed under the title.
struct SelectionLine {
    std::string teamName;  // empty: all teams
    std::string group, subGroup, schoolYear;
    std::string division;
    bool ageDivision = false;  // the division is an age division
};

// The name a selection line gives a chosen team (its code when it has no name); empty for none.
std::string SelectionTeamName(Database& teamDb, const std::optional<std::int64_t>& team);

// The team, then " Group: ", " Subgroup: ", " School Year: " and " Age Division: " or
// " Division: " with the choice, each only when chosen.
std::string GetTeamLine(const SelectionLine& selection);

// The meet's name and start date ("18-May-24"), " to " and the end date when it differs, and
// " [Ageup: " date "]" when the meet has an age-up date.
std::string MeetLine(const std::string& name, std::optional<Date> start, std::optional<Date> end,
                     std::optional<Date> ageUp);
// The same for a meet of the Team database; empty for a meet that is not on file.
std::string GetMeetLine(Database& teamDb, std::int64_t meet);

}  // namespace sk::reports
