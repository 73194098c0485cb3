#include "cli/report_file.h"

#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/reports/report_output.h"
#include "core/reports/text_metrics.h"
#include "render/report_fonts.h"
#include "render/report_painter.h"

namespace sk::cli {

void addReportFileOptions(CLI::App* command, ReportFile& file, bool required) {
    auto* output = command->add_option_group("output", required ? "Exactly one of --pdf, --html, --csv"
                                                                : "At most one of --pdf, --html, --csv");
    output->add_option("--pdf", file.pdf, "Write the report as a PDF file");
    output->add_option("--html", file.html, "Write the report as an HTML page");
    output->add_option("--csv", file.csv, "Write the printed rows as CSV");
    if (required)
        output->require_option(1);
    else
        output->require_option(0, 1);
    command->add_option("--paper", file.paper, "Paper size")
        ->check(CLI::IsMember({"letter", "a4"}, CLI::ignore_case))
        ->capture_default_str();
}

bool wantsReportFile(const ReportFile& file) { return !file.pdf.empty() || !file.html.empty() || !file.csv.empty(); }

bool writeReportFile(const reports::RunChoice& prepared, const ReportFile& file) {
    reports::RunChoice choice = prepared;
    choice.paper = file.paper == "a4" ? reports::Paper::A4 : reports::Paper::Letter;
    std::optional<reports::ReportDocument> document;
    std::optional<std::string> failure;
    if (!file.pdf.empty()) {
        render::ensureGuiApplication();
        const render::QtTextMetrics metrics;
        document = reports::RunReport(session().reportDb(), choice, metrics);
        if (document) failure = render::writePdf(*document, file.pdf);
    } else {
        const reports::EstimatedMetrics metrics;
        document = reports::RunReport(session().reportDb(), choice, metrics);
        if (document)
            failure = file.html.empty() ? reports::writeCsv(*document, file.csv) : reports::writeHtml(*document, file.html);
    }
    if (!document) return false;
    if (failure) {
        showMessage(*failure);
        return false;
    }
    printValue("file", !file.pdf.empty() ? file.pdf : !file.html.empty() ? file.html : file.csv);
    printValue("pages", std::to_string(document->pages.size()));
    return true;
}

}  // namespace sk::cli
