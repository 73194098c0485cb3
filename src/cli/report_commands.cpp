// report codes | roster | labels | contacts | records | standards: the list reports, written as PDF, HTML or CSV.

#include <memory>
#include <optional>

#include "cli/command_registry.h"
#include "cli/open_database_command.h"
#include "cli/report_file.h"
#include "core/app/options.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "core/reports/list_reports.h"
#include "core/reports/record_reports.h"
#include "core/reports/report_output.h"
#include "core/screens/team_record.h"
#include "render/report_fonts.h"
#include "render/report_painter.h"

namespace sk::cli {
namespace {

struct ReportArgs {
    std::string file;
    std::string pdf, html, csv;
    std::string paper = "letter";
    // The athlete lists' choices.
    std::string team, group, subGroup, schoolYear, sex, status = "active";
    std::optional<int> minAge, maxAge, birthMonth;
    // The record and standards lists' choices.
    std::int64_t recordList = 0;
    std::optional<int> bracket;
    std::string standardFile;
};

bool writeReport(const reports::RunChoice& prepared, const ReportArgs& args) {
    return writeReportFile(prepared, {args.pdf, args.html, args.csv, args.paper});
}

// The athlete filter of the command's options; nothing, after a message, for a team code that is
// not on file.
std::optional<reports::AthleteReportFilter> athleteFilter(const ReportArgs& args) {
    reports::AthleteReportFilter filter;
    if (!args.team.empty()) {
        filter.team = findTeamByCode(session().db(), args.team);
        if (!filter.team) {
            showMessage(GetLocalString(12060, "There is no team with the code ") + args.team);
            return std::nullopt;
        }
    }
    filter.group = args.group;
    filter.subGroup = args.subGroup;
    filter.schoolYear = args.schoolYear;
    filter.sex = args.sex;
    filter.lowAge = args.minAge;
    filter.highAge = args.maxAge;
    filter.birthMonth = args.birthMonth;
    using Status = reports::AthleteReportFilter::Status;
    filter.status = args.status == "inactive" ? Status::Inactive : args.status == "both" ? Status::Both : Status::Active;
    return filter;
}

using Prepare = std::function<std::optional<reports::RunChoice>(const ReportArgs&)>;

// The command and its arguments, for options of its own.
std::pair<CLI::App*, ReportArgs*> addReportCommand(CLI::App& report, Context& context, const std::string& name,
                                                   const std::string& help, bool athleteOptions, Prepare prepare) {
    auto args = std::make_shared<ReportArgs>();
    auto* command = report.add_subcommand(name, help);
    command->add_option("FILE", args->file, "The database file")->required();
    auto* output = command->add_option_group("output", "Exactly one of --pdf, --html, --csv");
    output->add_option("--pdf", args->pdf, "Write the report as a PDF file");
    output->add_option("--html", args->html, "Write the report as an HTML page");
    output->add_option("--csv", args->csv, "Write the printed rows as CSV");
    output->require_option(1);
    command->add_option("--paper", args->paper, "Paper size")
        ->check(CLI::IsMember({"letter", "a4"}, CLI::ignore_case))
        ->capture_default_str();
    if (athleteOptions) {
        command->add_option("--team", args->team, "Team code");
        command->add_option("--group", args->group, "Group code");
        command->add_option("--subgroup", args->subGroup, "Subgroup code");
        command->add_option("--class", args->schoolYear, "School year code");
        command->add_option("--sex", args->sex, "M or F")->check(CLI::IsMember({"M", "F"}));
        command->add_option("--min-age", args->minAge, "Lowest age on the age-up date")->check(CLI::Range(0, 99));
        command->add_option("--max-age", args->maxAge, "Highest age on the age-up date")->check(CLI::Range(0, 99));
        command->add_option("--status", args->status, "Active, inactive or both")
            ->check(CLI::IsMember({"active", "inactive", "both"}, CLI::ignore_case))
            ->capture_default_str();
        command->add_option("--birth-month", args->birthMonth, "Month of birth, 1 to 12")->check(CLI::Range(1, 12));
    }
    command->callback([args, prepare, &context] {
        context.exitCode = withOpenDatabase(args->file, context, [&] {
            if (!session().openReportDb()) return false;
            const auto choice = prepare(*args);
            return choice && writeReport(*choice, *args);
        });
    });
    return {command, args.get()};
}

Prepare athleteList(reports::AthleteList list) {
    return [list](const ReportArgs& args) -> std::optional<reports::RunChoice> {
        const auto filter = athleteFilter(args);
        if (!filter) return std::nullopt;
        return reports::PrepareAthleteList(list, session().db(), session().reportDb(), *filter, options(), today());
    };
}

const Registration registration{"report", [](CLI::App& app, Context& context) {
    auto* report = app.add_subcommand("report", "Write a report as PDF, HTML or CSV");
    report->require_subcommand(1);
    addReportCommand(*report, context, "codes", "The code table", false, [](const ReportArgs&) {
        return reports::PrepareCodesReport(session().db(), session().reportDb(), options());
    });
    addReportCommand(*report, context, "roster", "Athletes by team: name, sex, age, birth date, class, groups, ID", true,
                     athleteList(reports::AthleteList::Roster));
    addReportCommand(*report, context, "labels", "Mailing labels, 3 across and 10 down", true,
                     athleteList(reports::AthleteList::Labels));
    addReportCommand(*report, context, "contacts", "Emergency and medical contacts", true,
                     athleteList(reports::AthleteList::Contacts));
    auto [records, recordArgs] =
        addReportCommand(*report, context, "records", "The records of a list", false, [](const ReportArgs& args) {
            return reports::RecordReport(session().db(), session().reportDb(), args.recordList, args.bracket, options());
        });
    records->add_option("--list", recordArgs->recordList, "The record list's number")->required();
    records->add_option("--bracket", recordArgs->bracket, "Only the records of this division number");
    auto [standards, standardArgs] =
        addReportCommand(*report, context, "standards", "The rows of a standard file", false, [](const ReportArgs& args) {
            return reports::StandardsReport(session().db(), session().reportDb(), args.standardFile, options());
        });
    standards->add_option("--file", standardArgs->standardFile, "The standard file's name")->required();
}};

}  // namespace
}  // namespace sk::cli
