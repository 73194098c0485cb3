#include "gui/reports/list_report_commands.h"

#include <functional>

#include "core/app/options.h"
#include "core/app/session.h"
#include "core/reports/record_reports.h"
#include "gui/reports/report_window.h"
#include "render/report_fonts.h"

namespace sk::gui {
namespace {

// Fills and lays the report out for `paper`; the window lays it out again the same way (the
// tables filled anew, since another report may have used them since) for a printer's paper.
std::optional<reports::ReportDocument> compose(const Prepare& prepare, reports::Paper paper) {
    if (!session().openReportDb()) return std::nullopt;
    auto choice = prepare();
    if (!choice) return std::nullopt;
    choice->paper = paper;
    const render::QtTextMetrics metrics;
    return reports::RunReport(session().reportDb(), *choice, metrics);
}

}  // namespace

ReportWindow* showReport(Prepare prepare) {
    auto document = compose(prepare, reports::Paper::Letter);
    if (!document) return nullptr;
    return openReportWindow(std::move(*document), [prepare](reports::Paper paper) { return compose(prepare, paper); });
}

ReportWindow* showCodesReport() {
    return showReport([] { return reports::PrepareCodesReport(session().db(), session().reportDb(), options()); });
}

ReportWindow* showAthleteList(reports::AthleteList list, const reports::AthleteReportFilter& filter) {
    return showReport([list, filter] {
        return reports::PrepareAthleteList(list, session().db(), session().reportDb(), filter, options(), today());
    });
}

ReportWindow* showRecordListReport(std::int64_t list, std::optional<int> bracket) {
    return showReport([list, bracket] {
        return reports::RecordReport(session().db(), session().reportDb(), list, bracket, options());
    });
}

ReportWindow* showFileReport(const vn3::CheckedFile& file, FileReportLayout layout) {
    return showReport([file, layout] { return VN3Report(session().reportDb(), file, layout); });
}

ReportWindow* showEntryImportExceptions() {
    return showReport([]() -> std::optional<reports::RunChoice> { return EntryImportExceptions(session().reportDb()); });
}

ReportWindow* showStandardsReport(const std::string& file) {
    return showReport([file] { return reports::StandardsReport(session().db(), session().reportDb(), file, options()); });
}

}  // namespace sk::gui
