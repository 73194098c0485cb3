#pragma once
// Running a report's template: which group and sort formulas the report's choices set, and the
// composition of the pages with the messages the person sees.

#include <optional>
#include <string>
#include <string_view>

#include "core/db/database.h"
#include "core/reports/report_document.h"
#include "core/reports/report_request.h"
#include "core/reports/text_metrics.h"

namespace sk::reports {

// The choices a report makes about its template.
struct RunChoice {
    std::string templateName;  // "TFCodes.RPT"
    std::string title;
    bool sortByName = false;   // inner group by the name formula
    std::string sortKey;       // "Name", "Points", "HiPtName" or empty
    bool recordSort = false;   // rows sorted by sex and name
    Paper paper = Paper::Letter;
};

// A proof listing: its title holds the word "Proof" of the interface language.
bool isProofListing(std::string_view title);

// The formulas the choices set, later rules over earlier ones: sorting by name puts "{@namesort}"
// into GH2; a proof listing "{@event}" into GH1 and "{@convt}" into GH2; sort key "Name"
// "{@alphaname}" into GH2, "Points" "{@pointtotal}" into GH2, and "HiPtName" swaps the high-point
// report's groups ("{@alphaname}" outer, "{@pointtotal}" inner); a record sort is "{@mfsort}".
// What no rule sets stays the template's own.
ReportRequest reportRequest(const RunChoice& choice);

// Lays the filled report database out after the report's template. A missing template ("Report
// File: <path> not found.") or one that cannot be read is told and gives nothing; a group or sort
// that cannot be set is told ("Error setting Report Sort.") and the report is laid out with the
// template's own. Marks that a report has run (the database repair is refused afterwards).
std::optional<ReportDocument> RunReport(Database& reportDb, const RunChoice& choice, const TextMetrics& metrics);

}  // namespace sk::reports
