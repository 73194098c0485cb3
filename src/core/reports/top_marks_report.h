#pragma once
// The top marks report: the selection is checked, the marks read, thinned and written into RMEETI
// (individuals) or RMEETR (relays) with their splits, record and standard columns, and the
// parameter row written; the template to run comes back. With nothing to print the report shows
// its message and gives nothing, so that no template runs.
//
//   if (auto choice = PrepareTopMarksReport(session().db(), session().reportDb(), selection, options(), today()))
//       if (auto document = RunReport(session().reportDb(), *choice, metrics)) ...

#include <optional>

#include "core/db/database.h"
#include "core/db/date.h"
#include "core/reports/report_run.h"
#include "core/reports/top_marks_selection.h"

namespace sk {
struct Options;
}

namespace sk::reports {

// How the marks are read: by the selection's fast path when it has one, or always every matching
// mark (the fast path gives the same rows; the choice is for comparing the two).
enum class TopMarksPath { Fastest, LoadAll };

std::optional<RunChoice> PrepareTopMarksReport(Database& teamDb, Database& reportDb, TopMarksSelection selection,
                                               const Options& options, Date today,
                                               TopMarksPath path = TopMarksPath::Fastest);

}  // namespace sk::reports
