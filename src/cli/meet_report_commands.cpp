// report win-loss | high-points | combined | meet-results | labels-award | labels-participation |
// multi-meet | goals: the meet reports, written as PDF, HTML or CSV.

#include <memory>

#include "cli/date_option.h"
#include "cli/report_output_options.h"
#include "cli/team_option.h"
#include "core/app/options.h"
#include "core/app/session.h"
#include "core/reports/combined_report.h"
#include "core/reports/goals_report.h"
#include "core/reports/high_point_report.h"
#include "core/reports/meet_results_report.h"
#include "core/reports/win_loss_report.h"

namespace sk::cli {
namespace {

// The result selection as the command line gives it.
struct SelectionArgs : ReportOutput {
    // Empty strings and empty optionals mean the filter was not given.
    std::string team, group, subGroup, schoolYear, sex, since, until, meetType, division;
    bool indoor = false, outdoor = false, inactive = false;
    std::optional<int> event, bracket;
    std::optional<long> distance;
};

// The filters shared by high-points, combined and the meet results commands. --indoor, --outdoor
// and --bracket are added separately: combined adds them through addCourseOptions, and the meet
// results commands add only --bracket.
void addSelectionOptions(CLI::App* command, SelectionArgs& a) {
    command->add_option("--team", a.team, "Team code");
    command->add_option("--group", a.group, "Group code");
    command->add_option("--subgroup", a.subGroup, "Subgroup code");
    command->add_option("--class", a.schoolYear, "School year code");
    command->add_option("--sex", a.sex, "M or F")->check(CLI::IsMember({"M", "F"}));
    command->add_option("--since", a.since, "First meet start date (YYYY-MM-DD)")->check(isoDate);
    command->add_option("--until", a.until, "Last meet start date (YYYY-MM-DD)")->check(isoDate);
    command->add_option("--type", a.meetType, "Meet type code");
    command->add_option("--division", a.division, "Event division code");
    command->add_option("--event", a.event, "One event code")->check(CLI::Range(1, 32));
    command->add_option("--distance", a.distance, "The event's distance");
    command->add_flag("--inactive", a.inactive, "Include inactive athletes");
}

void addCourseOptions(CLI::App* command, SelectionArgs& a) {
    auto* indoor = command->add_flag("--indoor", a.indoor, "Indoor meets only");
    // The two course flags exclude each other, so at most one is set.
    command->add_flag("--outdoor", a.outdoor, "Outdoor meets only")->excludes(indoor);
    command->add_option("--bracket", a.bracket, "Event bracket (division number)");
}

// The selection of the arguments; nothing, after a message, for a team code that is not on file.
std::optional<reports::ResultSelection> resultSelection(const SelectionArgs& a) {
    reports::ResultSelection s;
    // The team code is read first, and a code that is not on file stops the report before any
    // other field is filled.
    if (!readTeamOption(a.team, s.team)) return std::nullopt;
    s.group = a.group;
    s.subGroup = a.subGroup;
    s.schoolYear = a.schoolYear;
    s.sex = a.sex;
    s.since = optionalDate(a.since);
    s.until = optionalDate(a.until);
    s.meetType = a.meetType;
    // Indoor gives "I", outdoor gives "O", and neither gives "" for both courses.
    s.outdoor = a.indoor ? "I" : a.outdoor ? "O" : "";
    s.event = a.event;
    s.distance = a.distance;
    s.bracket = a.bracket;
    s.division = a.division;
    s.includeInactive = a.inactive;
    return s;
}

void addWinLoss(CLI::App& report, Context& context) {
    // Win-loss takes its own filters, not SelectionArgs, so it has no team, group or event
    // options.
    struct Args : ReportOutput {
        std::string since, until, type, kind, sex = "combined", order = "date";
        bool indoor = false, outdoor = false;
    };
    auto a = std::make_shared<Args>();
    // The lambda runs only when the command is run, after parsing has filled a.
    auto* command = addReportSubcommand(report, context, "win-loss", "The meets of a period with the team's places",
                                        a, [a]() -> std::optional<reports::RunChoice> {
        reports::WinLossChoice c;
        c.since = optionalDate(a->since);
        c.until = optionalDate(a->until);
        c.meetType = a->type;
        c.meetKind = a->kind;
        c.outdoor = a->indoor ? "I" : a->outdoor ? "O" : "";
        using Sex = reports::WinLossChoice::Sex;
        using Order = reports::WinLossChoice::Order;
        // IsMember limits --sex to men, women or combined, so the last branch is reached only for
        // combined.
        c.sex = a->sex == "men" ? Sex::Men : a->sex == "women" ? Sex::Women : Sex::Combined;
        // Example: "date-desc" gives DateDescending, "name" gives Name, and the default "date"
        // gives DateAscending.
        c.order = a->order == "date-desc" ? Order::DateDescending : a->order == "name" ? Order::Name
                                                                                       : Order::DateAscending;
        return reports::PrepareWinLossReport(session().db(), session().reportDb(), c, options());
    });
    command->add_option("--since", a->since, "First meet start date (YYYY-MM-DD)")->check(isoDate);
    command->add_option("--until", a->until, "Last meet start date (YYYY-MM-DD)")->check(isoDate);
    command->add_option("--type", a->type, "Meet type code");
    command->add_option("--kind", a->kind, "Meet kind: R road race, C cross country, T track and field");
    auto* indoor = command->add_flag("--indoor", a->indoor, "Indoor meets only");
    command->add_flag("--outdoor", a->outdoor, "Outdoor meets only")->excludes(indoor);
    command->add_option("--sex", a->sex, "The place listed: men, women or combined")
        ->check(CLI::IsMember({"men", "women", "combined"}))
        ->capture_default_str();
    command->add_option("--order", a->order, "date, date-desc or name")
        ->check(CLI::IsMember({"date", "date-desc", "name"}))
        ->capture_default_str();
}

void addHighPoints(CLI::App& report, Context& context) {
    struct Args : SelectionArgs {
        std::vector<int> byPlace;
        bool relayQuarter = false, relayFull = false;
        std::optional<int> minAge, maxAge;
        int top = 0;
    };
    auto a = std::make_shared<Args>();
    auto* command = addReportSubcommand(report, context, "high-points", "Athletes ranked by the points they earned",
                                        a, [a]() -> std::optional<reports::RunChoice> {
        const auto selection = resultSelection(*a);
        if (!selection) return std::nullopt;
        reports::HighPointChoice c;
        c.selection = *selection;
        c.lowAge = a->minAge;
        c.highAge = a->maxAge;
        c.topN = a->top;
        c.relay = a->relayQuarter ? reports::RelayPoints::Quarter
                  : a->relayFull  ? reports::RelayPoints::Full
                                  : reports::RelayPoints::None;
        auto& db = session().db();
        // The stored point table is loaded first, then --by-place overrides it. The result is
        // saved on every run, so a run without --by-place stores byPlace as false.
        if (const auto stored = reports::GetStoredPoints(db)) c.places = *stored;
        c.places.byPlace = !a->byPlace.empty();
        if (c.places.byPlace) {
            // Places not given score 0. Example: --by-place 10,8,6 gives points 10, 8, 6 and zeros
            // for the rest. Values beyond the table's size are ignored.
            c.places.points.fill(0);
            for (std::size_t i = 0; i < a->byPlace.size() && i < c.places.points.size(); ++i)
                c.places.points[i] = a->byPlace[i];
        }
        reports::SaveStoredPoints(db, c.places);
        return reports::PrepareHighPointReport(db, session().reportDb(), c, options(), today());
    });
    addSelectionOptions(command, *a);
    // The comma delimiter lets one option carry the whole list, and each value must be 0 to 999.
    command->add_option("--by-place", a->byPlace, "Points for places 1 to 10, comma separated (10,8,6,...)")
        ->delimiter(',')
        ->check(CLI::Range(0, 999));
    auto* quarter = command->add_flag("--relay-quarter", a->relayQuarter, "Each runner gets 1/4 of the relay's points");
    // The relay flags exclude each other. With neither, relay points are None.
    command->add_flag("--relay-full", a->relayFull, "Each runner gets the relay's full points")->excludes(quarter);
    command->add_option("--min-age", a->minAge, "Lowest age on the age-up date")->check(CLI::Range(0, 99));
    command->add_option("--max-age", a->maxAge, "Highest age on the age-up date")->check(CLI::Range(0, 99));
    command->add_option("--top", a->top, "How many athletes to list (ties on the last place are kept); 0 all")
        ->check(CLI::Range(0, 9999));
}

void addCombined(CLI::App& report, Context& context) {
    struct Args : SelectionArgs {
        std::optional<std::int64_t> meet;
        int top = 0;
        bool byName = false;
    };
    auto a = std::make_shared<Args>();
    // Combined is the only report that adds both the course options and the selection options.
    auto* command = addReportSubcommand(report, context, "combined", "Combined-event totals with their sub-events",
                                        a, [a]() -> std::optional<reports::RunChoice> {
        const auto selection = resultSelection(*a);
        if (!selection) return std::nullopt;
        reports::CombinedChoice c;
        c.selection = *selection;
        c.meet = a->meet;
        c.topN = a->top;
        c.byName = a->byName;
        return reports::PrepareCombinedReport(session().db(), session().reportDb(), c, options(), today());
    });
    addSelectionOptions(command, *a);
    addCourseOptions(command, *a);
    command->add_option("--meet", a->meet, "One meet's key");
    command->add_option("--top", a->top, "Totals per event (ties kept); 0 all")->check(CLI::Range(0, 9999));
    command->add_flag("--by-name", a->byName, "By athlete instead of by event");
}

// Shared by every meet results command. places, default 3, is offered only by the two label
// commands but is always copied into the choice. layout is offered only by meet-results.
struct MeetResultsArgs : SelectionArgs {
    std::vector<std::int64_t> meets;
    std::string layout = "event", standards;
    std::optional<int> session, firstEvent, lastEvent;
    int places = 3;
    bool personalBests = false, placedOnly = false, intervalSplits = false;
};

// The selection is built first, and a refused team code stops the report before the meet choice is
// filled.
std::optional<reports::RunChoice> prepareMeetResults(reports::MeetReport kind, const MeetResultsArgs& a) {
    const auto selection = resultSelection(a);
    if (!selection) return std::nullopt;
    reports::MeetResultsChoice c;
    c.meets = a.meets;
    c.selection = *selection;
    c.session = a.session;
    c.firstEvent = a.firstEvent;
    c.lastEvent = a.lastEvent;
    c.personalBestsOnly = a.personalBests;
    c.places = a.places;
    c.placedOnly = a.placedOnly;
    c.standards = a.standards;
    c.intervalSplits = a.intervalSplits;
    return reports::PrepareMeetResults(session().db(), session().reportDb(), kind, c, options(), today());
}

// Maps --layout to a report. Any other text, including the default "event", gives
// IndividualByEvent.
reports::MeetReport meetResultsLayout(const std::string& layout) {
    using reports::MeetReport;
    if (layout == "name") return MeetReport::IndividualByName;
    if (layout == "name-page") return MeetReport::IndividualOnePage;
    if (layout == "relays") return MeetReport::Relays;
    if (layout == "both") return MeetReport::Both;
    return MeetReport::IndividualByEvent;
}

// A meet results command: `fixed` names the report, else --layout chooses it.
void addMeetResults(CLI::App& report, Context& context, const std::string& name, const std::string& help,
                                std::optional<reports::MeetReport> fixed, bool severalMeets) {
    // fixed is captured, so the report kind of a fixed command does not depend on --layout.
    auto a = std::make_shared<MeetResultsArgs>();
    auto* command = addReportSubcommand(report, context, name, help, a, [a, fixed] {
        return prepareMeetResults(fixed ? *fixed : meetResultsLayout(a->layout), *a);
    });
    addSelectionOptions(command, *a);
    command->add_option("--bracket", a->bracket, "Event bracket (division number)");
    auto* meets = command->add_option("--meet", a->meets, severalMeets ? "A meet's key (repeat for each meet)"
                                                                         : "The meet's key")
                      ->required();
    // Single-meet commands take exactly one key, while multi-meet accepts the option repeated.
    if (!severalMeets) meets->expected(1);
    command->add_option("--session", a->session, "Only the events of this session");
    command->add_option("--from-event", a->firstEvent, "First event number");
    command->add_option("--to-event", a->lastEvent, "Last event number");
    command->add_flag("--personal-bests", a->personalBests, "Only marks that are the athlete's best");
    command->add_flag("--placed", a->placedOnly, "Only competitors with a place");
    command->add_option("--standards", a->standards, "Print the standard met from this standard file");
    command->add_flag("--interval-splits", a->intervalSplits, "Splits as intervals instead of cumulative");
    // Both label kinds offer --places, limited to 1 to 99.
    if (fixed == reports::MeetReport::AwardLabels || fixed == reports::MeetReport::ParticipationLabels)
        command->add_option("--places", a->places, "The places that get an award label")
            ->check(CLI::Range(1, 99))
            ->capture_default_str();
    // --layout is offered only when no report is fixed and only one meet is taken, which leaves
    // meet-results.
    if (!fixed && !severalMeets)
        command->add_option("--layout", a->layout, "event, name, name-page, relays or both")
            ->check(CLI::IsMember({"event", "name", "name-page", "relays", "both"}))
            ->capture_default_str();
}

void addGoalsReport(CLI::App& report, Context& context) {
    struct Args : ReportOutput {
        std::vector<std::int64_t> athletes;
    };
    auto a = std::make_shared<Args>();
    auto* command = addReportSubcommand(report, context, "goals", "Athletes' goals with their best marks", a, [a] {
        return reports::PrintGoalReport(session().db(), session().reportDb(), a->athletes, options(), today());
    });
    // At least one --athlete is required, and each repeat adds one key.
    command->add_option("--athlete", a->athletes, "An athlete's key (repeat for each athlete)")->required();
}

}  // namespace

// Adds the meet report subcommands to the report family in this order. Four of them share
// addMeetResults and differ only in the fixed report and whether several meets are taken.
void addMeetReportCommands(CLI::App& report, Context& context) {
    using reports::MeetReport;
    addWinLoss(report, context);
    addHighPoints(report, context);
    addCombined(report, context);
    addMeetResults(report, context, "meet-results", "What the team did at a meet", std::nullopt, false);
    addMeetResults(report, context, "multi-meet", "Results of several meets side by side", MeetReport::MultipleMeets,
                   true);
    addMeetResults(report, context, "labels-award", "Award labels for places 1 to N", MeetReport::AwardLabels, false);
    addMeetResults(report, context, "labels-participation", "Labels for everybody without an award",
                   MeetReport::ParticipationLabels, false);
    addMeetResults(report, context, "labels-improvement", "Labels for the marks that improved on the athlete's best",
                   MeetReport::ImprovementLabels, false);
    addGoalsReport(report, context);
}

}  // namespace sk::cli
