// report codes | roster | labels | contacts | records | standards | top-marks: the reports, written as PDF,
// HTML or CSV.

#include <memory>
#include <optional>

#include "cli/command_registry.h"
#include "cli/date_option.h"
#include "cli/open_database_command.h"
#include "cli/report_output_options.h"
#include "cli/team_option.h"
#include "core/app/options.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "core/reports/list_reports.h"
#include "core/reports/record_reports.h"
#include "core/reports/report_output.h"
#include "core/reports/custom_reports.h"
#include "core/reports/top_marks_page.h"
#include "core/reports/top_marks_report.h"

namespace sk::cli {
namespace {

struct ReportArgs : ReportOutput {
    // The athlete lists' choices.
    std::string team, group, subGroup, schoolYear, sex, status = "active";
    std::optional<int> minAge, maxAge, birthMonth;
    // The record and standards lists' choices.
    std::int64_t recordList = 0;
    std::optional<int> bracket;
    std::string standardFile;
    // The top marks choices that the selection does not hold as they are typed.
    reports::TopMarksSelection topMarks;
    std::string since, until, wind = "any";
    bool relay = false, withLegs = false, legsOnly = false, running = false, field = false, indoor = false,
         outdoor = false, byName = false, byEventAndDistance = false, recordMatch = false, ageGroups = false;
    std::optional<int> event;
    std::optional<std::int64_t> meet;
    std::string page, save, load;
};

// The athlete filter of the command's options; nothing, after a message, for a team code that is
// not on file.
std::optional<reports::AthleteReportFilter> athleteFilter(const ReportArgs& args) {
    reports::AthleteReportFilter filter;
    if (!readTeamOption(args.team, filter.team)) return std::nullopt;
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
    auto* command = addReportSubcommand(report, context, name, help, args, [args, prepare] { return prepare(*args); });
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
    return {command, args.get()};
}

Prepare athleteList(reports::AthleteList list) {
    return [list](const ReportArgs& args) -> std::optional<reports::RunChoice> {
        const auto filter = athleteFilter(args);
        if (!filter) return std::nullopt;
        return reports::PrepareAthleteList(list, session().db(), session().reportDb(), *filter, options(), today());
    };
}

// The top marks selection of the command's options, or the saved one named by --load; nothing,
// after a message, for a team code or saved report that is not on file.
std::optional<reports::TopMarksSelection> topMarksSelection(const ReportArgs& args) {
    using S = reports::TopMarksSelection;
    if (!args.load.empty()) {
        auto saved = reports::LoadCustomReport(session().db(), args.load);
        if (!saved) showMessage(GetLocalString(15551, "There is no saved report named ") + args.load);
        return saved;
    }
    S s = args.topMarks;
    if (!readTeamOption(args.team, s.team)) return std::nullopt;
    s.group = args.group;
    s.subGroup = args.subGroup;
    s.schoolYear = args.schoolYear;
    s.sex = args.sex;
    s.kind = args.relay ? S::Kind::Relay
             : args.withLegs ? S::Kind::IncludingRelayLegs
             : args.legsOnly ? S::Kind::RelayLegsOnly
                             : S::Kind::Individual;
    if (args.ageGroups) s.ageSplit = S::AgeSplit::AgeGroups;
    if (s.bracket > 0) s.ageSplit = S::AgeSplit::Bracket;
    if (!s.division.empty()) s.ageSplit = S::AgeSplit::Division;
    if (args.running) s.events = S::Events::Running;
    if (args.field) s.events = S::Events::Field;
    if (args.event) {
        s.events = S::Events::One;
        s.event = *args.event;
    }
    s.meet = args.meet;
    s.outDoor = args.indoor ? "I" : args.outdoor ? "O" : "";
    s.since = optionalDate(args.since);
    s.useSince = s.since.has_value();
    s.until = optionalDate(args.until);
    s.useUntil = s.until.has_value();
    s.wind = args.wind == "legal" ? S::Wind::Legal : args.wind == "illegal" ? S::Wind::IllegalOrNone : S::Wind::Any;
    s.order = args.recordMatch          ? S::Order::RecordMatch
              : args.byName             ? S::Order::ByName
              : args.byEventAndDistance ? S::Order::ByEventAndDistance
                                        : S::Order::ByEvent;
    return s;
}

void addTopMarksOptions(CLI::App& command, ReportArgs& a) {
    auto& s = a.topMarks;
    auto* kind = command.add_option_group("kind", "At most one of --relay, --with-legs, --legs-only");
    kind->add_flag("--relay", a.relay, "Relay teams' marks");
    kind->add_flag("--with-legs", a.withLegs, "Individual marks and relay legs");
    kind->add_flag("--legs-only", a.legsOnly, "Relay legs only");
    kind->require_option(0, 1);
    command.add_option("--team", a.team, "Team code");
    command.add_option("--group", a.group, "Group code");
    command.add_option("--subgroup", a.subGroup, "Subgroup code");
    command.add_option("--class", a.schoolYear, "School year code");
    command.add_option("--sex", a.sex, "M or F")->check(CLI::IsMember({"M", "F"}));
    auto* ages = command.add_option_group("ages", "At most one of --age-groups, --bracket, --division");
    ages->add_flag("--age-groups", a.ageGroups, "Split by the report age groups");
    ages->add_option("--bracket", s.bracket, "Only this division number's events")->check(CLI::PositiveNumber);
    ages->add_option("--division", s.division, "Only this division code's events");
    ages->require_option(0, 1);
    auto* events = command.add_option_group("events", "At most one of --event, --running, --field");
    events->add_option("--event", a.event, "One event code, 1 to 32")->check(CLI::Range(1, 32));
    events->add_flag("--running", a.running, "Running events");
    events->add_flag("--field", a.field, "Field events");
    events->require_option(0, 1);
    command.add_option("--distance", s.distance, "The event's distance (with --event)");
    command.add_option("--meet", a.meet, "One meet's key");
    auto* kindOfMeet = command.add_option_group("meet kind", "At most one of --indoor, --outdoor");
    kindOfMeet->add_flag("--indoor", a.indoor, "Indoor meets");
    kindOfMeet->add_flag("--outdoor", a.outdoor, "Outdoor meets");
    kindOfMeet->require_option(0, 1);
    command.add_option("--meet-type", s.meetType, "Meet type code");
    command.add_option("--since", a.since, "Meets starting on or after (YYYY-MM-DD)")->check(isoDate);
    command.add_option("--until", a.until, "Meets starting on or before (YYYY-MM-DD)")->check(isoDate);
    command.add_flag("--goals", s.goals, "Goals too");
    command.add_option("--top", s.topN, "Marks per event group (0 or 999: every mark)")
        ->check(CLI::Range(0, 999))
        ->capture_default_str();
    command.add_flag("--best-only", s.bestOnly, "One mark per athlete (relay team) and event");
    command.add_option("--wind", a.wind, "Legal or illegal wind (races and jumps that take readings)")
        ->check(CLI::IsMember({"any", "legal", "illegal"}, CLI::ignore_case))
        ->capture_default_str();
    command.add_option("--standards", s.standards, "A standard file, or MULT for the multiple standards");
    auto* records = command.add_option_group("records", "At most one of --records, --all-records");
    records->add_option("--records", s.recordList, "The record list's number");
    records->add_flag("--all-records", s.allRecords, "Every shown record list");
    records->require_option(0, 1);
    auto* layout = command.add_option_group("layout", "At most one of --by-name, --event-distance, --record-match");
    layout->add_flag("--by-name", a.byName, "Athlete by athlete");
    layout->add_flag("--event-distance", a.byEventAndDistance, "By event, then distance");
    layout->add_flag("--record-match", a.recordMatch, "The marks that equal or beat a record of --records");
    layout->require_option(0, 1);
    command.add_option("--columns", s.columns, "Columns of the page")->check(CLI::Range(1, 3))->capture_default_str();
    command.add_flag("--chronological", s.chronological, "Newest meet first in each event");
    command.add_flag("--points", s.points, "Points (by name)");
    command.add_flag("--names-only", s.namesOnly, "One line per athlete (by name)");
    command.add_flag("--headers", s.headers, "Column headings on every page");
    command.add_flag("--splits", s.splits, "Split times");
    command.add_flag("--custom-order", s.customOrder, "The report event order of the preferences");
    command.add_flag("--inactive", s.inactive, "Inactive athletes too");
    command.add_flag("--spreadsheet", s.spreadsheet, "One line per athlete, a column per event");
    command.add_option("--page", a.page, "Also write the plain web page of the list");
    command.add_option("--save", a.save, "Save the selection as a custom report");
    command.add_option("--load", a.load, "Run a saved custom report");
}

std::optional<reports::RunChoice> prepareTopMarks(const ReportArgs& args) {
    const auto selection = topMarksSelection(args);
    if (!selection) return std::nullopt;
    if (!args.save.empty() && !reports::SaveCustomReport(session().db(), args.save, *selection)) return std::nullopt;
    auto choice = reports::PrepareTopMarksReport(session().db(), session().reportDb(), *selection, options(), today());
    if (choice && !args.page.empty() &&
        !reports::SaveTopMarksPage(session().reportDb(), selection->relay(), selection->customOrder, args.page,
                                   [](const std::filesystem::path& folder) { return std::filesystem::space(folder).available; }))
        return std::nullopt;
    return choice;
}

// report saved FILE [--delete NAME]: the saved custom reports, or one of them deleted.
void addSavedReportsCommand(CLI::App& report, Context& context) {
    struct Args {
        std::string file, remove;
    };
    auto args = std::make_shared<Args>();
    auto* command = report.add_subcommand("saved", "The saved custom top marks reports");
    command->add_option("FILE", args->file, "The database file")->required();
    command->add_option("--delete", args->remove, "Delete the saved report of this name");
    command->callback([args, &context] {
        context.exitCode = withOpenDatabase(args->file, context, [&] {
            if (!args->remove.empty()) {
                if (reports::DeleteCustomReport(session().db(), args->remove)) return true;
                showMessage(GetLocalString(15551, "There is no saved report named ") + args->remove);
                return false;
            }
            for (const auto& name : reports::CustomReportNames(session().db())) printValue("name", name);
            return true;
        });
    });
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
    auto [topMarks, topMarksArgs] = addReportCommand(*report, context, "top-marks",
                                                     "The best marks by event or by athlete", false, prepareTopMarks);
    addTopMarksOptions(*topMarks, *topMarksArgs);
    addSavedReportsCommand(*report, context);
    addMeetReportCommands(*report, context);
}};

}  // namespace
}  // namespace sk::cli
