#pragma once
// The administrative list reports: the code table and the athlete lists (roster by team, mailing
// labels, emergency and medical contacts). Each empties and fills its scratch tables and writes
// the parameter row; with nothing to print it shows its own message and gives nothing.
//
//   if (auto choice = PrepareCodesReport(session().db(), session().reportDb(), options()))
//       if (auto document = RunReport(session().reportDb(), *choice, metrics)) ...

#include <optional>

#include "core/db/database.h"
#include "core/db/date.h"
#include "core/reports/athlete_reports.h"
#include "core/reports/report_run.h"

namespace sk {
struct Options;
}

namespace sk::reports {

// Copies CODE in type and abbreviation order into the report's CODE table; "Codes Report",
// template "TFCodes.RPT". "No codes to report" when there are none.
std::optional<RunChoice> PrepareCodesReport(Database& teamDb, Database& reportDb, const Options& options);

enum class AthleteList {
    Roster,    // name, sex, age, birth date, class, groups and ID, by team
    Labels,    // mailing labels, 3 across and 10 down
    Contacts,  // emergency and medical contacts
};

// The chosen athletes into RATHINFO, the selection line under the title, and the list's template
// ("TFRoster.rpt", "TFLabels.rpt", "TFContacts.rpt"). "No athletes to report" when the filter
// chooses nobody.
std::optional<RunChoice> PrepareAthleteList(AthleteList list, Database& teamDb, Database& reportDb,
                                            const AthleteReportFilter& filter, const Options& options, Date today);

}  // namespace sk::reports
