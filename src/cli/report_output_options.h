#pragma once
// What every `report` subcommand shares: the database file and the report file (exactly one of
// --pdf, --html, --csv, and the paper).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "cli/command_registry.h"
#include "cli/report_file.h"
#include "core/reports/report_run.h"

namespace sk::cli {

struct ReportOutput : ReportFile {
    std::string file;
};

using PrepareReport = std::function<std::optional<reports::RunChoice>()>;

// Adds `name` under `report` with FILE and the output options. When it runs, the database is
// opened, the report database checked, `prepare` fills the report and the output is written.
CLI::App* addReportSubcommand(CLI::App& report, Context& context, const std::string& name, const std::string& help,
                              std::shared_ptr<ReportOutput> output, PrepareReport prepare);

// The meet reports: meet results, labels, win/loss, combined events, high points and goals.
void addMeetReportCommands(CLI::App& report, Context& context);

}  // namespace sk::cli
