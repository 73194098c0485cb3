#pragma once
// The output of a report command: exactly one of --pdf, --html, --csv, and the paper size.

#include <string>

#include "cli/command_registry.h"
#include "core/reports/report_run.h"

namespace sk::cli {

struct ReportFile {
    std::string pdf, html, csv;
    std::string paper = "letter";
};

// Adds --pdf, --html, --csv (exactly one when `required`, else at most one) and --paper.
void addReportFileOptions(CLI::App* command, ReportFile& file, bool required);

bool wantsReportFile(const ReportFile& file);

// Lays the report out and writes the one output asked for; prints the file and its page count.
bool writeReportFile(const reports::RunChoice& prepared, const ReportFile& file);

}  // namespace sk::cli
