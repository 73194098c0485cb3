#pragma once
// Running a report template over the report database: the template is found by the name the
// system uses, its scratch table and the parameter row are read, the requested group and sort
// formulas are set, and the rows are laid out on pages.

#include <optional>
#include <string>

#include "core/db/database.h"
#include "core/reports/report_document.h"
#include "core/reports/report_request.h"
#include "core/reports/text_metrics.h"

namespace sk::reports {

struct ComposedReport {
    std::optional<ReportDocument> document;  // nothing when the template could not be used
    std::string error;                       // then the message to show
    // False when a requested group or sort formula is not in the template (or the template has no
    // group of that level); the template's own is kept and the report is still laid out.
    bool sortApplied = true;
};

ComposedReport composeReport(Database& reportDb, const ReportRequest& request, const TextMetrics& metrics);

}  // namespace sk::reports
