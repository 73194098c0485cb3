#pragma once
// Lays a filled scratch table out on pages after a template: rows in group and sort order, the
// page header, column headings, group headers and footers, detail lines in one to three columns,
// or labels on a sheet.
//
// Pagination rules: a group header never ends a column without at least its first detail line;
// a group that goes on in the next column or page repeats its header marked "(continued)"; a
// label is never split across pages.

#include <string>
#include <vector>

#include "core/db/value.h"
#include "core/reports/report_document.h"
#include "core/reports/report_template.h"
#include "core/reports/text_metrics.h"

namespace sk::reports {

struct ReportData {
    std::vector<std::string> columns;       // the scratch table's columns
    std::vector<std::vector<Value>> rows;   // in the table's order
    std::vector<Value> parameters;          // the parameter row, in parameterNames() order
};

// `printDate` is the ISO date printed in the page header.
ReportDocument layoutReport(const ReportTemplate& tpl, const ReportData& data, Paper paper, const TextMetrics& metrics,
                            const std::string& printDate);

}  // namespace sk::reports
