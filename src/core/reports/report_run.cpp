/*
 * Turns a report's RunChoice into a ReportRequest of group and sort formula names, then has
 * composeReport lay out the filled report database and shows the person any error. RunReport is
 * the entry point, while reportRequest and isProofListing only compute values.
 */
#include "core/reports/report_run.h"

#include "core/app/database_commands.h"
#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "core/reports/compose_report.h"

namespace sk::reports {

bool isProofListing(std::string_view title) {
    // The match is case-sensitive and may fall anywhere in the title, and it uses the word in the
    // current interface language.
    return title.find(GetLocalString(12030, "Proof")) != std::string_view::npos;
}

ReportRequest reportRequest(const RunChoice& choice) {
    ReportRequest request;
    request.templateName = choice.templateName;
    request.paper = choice.paper;
    if (choice.sortByName) request.group2 = "{@namesort}";
    // The proof listing rule overrides sortByName, and a sort key below overrides both; for
    // example, sortByName with a "Proof" title and key "Name" gives GH1 "{@event}" and GH2
    // "{@alphaname}".
    if (isProofListing(choice.title)) {
        request.group1 = "{@event}";
        request.group2 = "{@convt}";
    }
    if (choice.sortKey == "Name") {
        request.group2 = "{@alphaname}";
    } else if (choice.sortKey == "Points") {
        request.group2 = "{@pointtotal}";
    } else if (choice.sortKey == "HiPtName") {
        request.group1 = "{@alphaname}";
        request.group2 = "{@pointtotal}";
    }
    if (choice.recordSort) request.recordSort = "{@mfsort}";
    return request;
}

std::optional<ReportDocument> RunReport(Database& reportDb, const RunChoice& choice, const TextMetrics& metrics) {
    auto composed = composeReport(reportDb, reportRequest(choice), metrics);
    if (!composed.document) {
        showMessage(composed.error);
        return std::nullopt;
    }
    // A sort that could not be set only warns; the document is still returned and the run still
    // counts.
    if (!composed.sortApplied) showMessage(GetLocalString(12031, "Error setting Report Sort."));
    noteReportRun();
    return std::move(composed.document);
}

}  // namespace sk::reports
