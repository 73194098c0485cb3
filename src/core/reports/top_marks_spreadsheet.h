#pragma once
// The spreadsheet form of a top marks list: one RSPREAD row per athlete of RMEETI, a column per
// event. The events are numbered in event order (the first 22 get a column); each athlete's cell of
// an event holds the best mark, with its standard (MISC) in Std.

#include "core/db/database.h"
#include "core/reports/report_case.h"

namespace sk::reports {

inline constexpr int kSpreadSheetEvents = 22;

// Empties RSPREAD and fills it from RMEETI. Returns the number of athletes.
int LoadReportTableSpreadSheet(Database& reportDb, const ReportCase& textCase, bool withStandards);

}  // namespace sk::reports
