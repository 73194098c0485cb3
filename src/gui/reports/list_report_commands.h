#pragma once
// The list reports of the Reports and Labels menus: each fills the report database, lays the
// report out and shows it in a report window.

#include "core/reports/athlete_reports.h"
#include "core/reports/list_reports.h"
#include "core/interchange/vn3_file_report.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/reports/report_run.h"

class QWidget;

namespace sk::gui {

class ReportWindow;

// Fills the report database with `prepare`, lays the report out and shows it; the window fills and
// lays it out again for a printer's paper. Nothing when `prepare` gives nothing.
using Prepare = std::function<std::optional<reports::RunChoice>()>;
ReportWindow* showReport(Prepare prepare);

// The Codes report; nothing, after "No codes to report", when the code table is empty.
ReportWindow* showCodesReport();

// An athlete list of the athletes the filter chooses; nothing, after its message, when there are
// none.
ReportWindow* showAthleteList(reports::AthleteList list, const reports::AthleteReportFilter& filter);

// The records of a list (of one bracket when given) and the rows of a standard file.
ReportWindow* showRecordListReport(std::int64_t list, std::optional<int> bracket);
ReportWindow* showStandardsReport(const std::string& file);

// The interchange file report of a checked file, and the exceptions of the last entries import.
ReportWindow* showFileReport(const vn3::CheckedFile& file, FileReportLayout layout);
ReportWindow* showEntryImportExceptions();

}  // namespace sk::gui
