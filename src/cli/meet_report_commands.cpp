// report win-loss | high-points | combined | meet-results | labels-award | labels-participation |
// multi-meet | goals: the meet reports, written as PDF, HTML or CSV.

#include <memory>

#include "cli/date_option.h"
#include "cli/report_output_options.h"
#include "core/app/options.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "core/reports/combined_report.h"
#include "core/reports/high_point_report.h"
#include "core/reports/win_loss_report.h"
#include "core/screens/team_record.h"

namespace sk::cli {
namespace {

// The result selection as the command line gives it.
struct SelectionArgs : ReportOutput {
    std::string team, group, subGroup, schoolYear, sex, since, until, meetType, division;
    bool indoor = false, outdoor = false, inactive = false;
    std::optional<int> event, bracket;
    std::optional<long> distance;
};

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
    command->add_flag("--outdoor", a.outdoor, "Outdoor meets only")->excludes(indoor);
    command->add_option("--bracket", a.bracket, "Event bracket (division number)");
}

// The selection of the arguments; nothing, after a message, for a team code that is not on file.
std::optional<reports::ResultSelection> resultSelection(const SelectionArgs& a) {
    reports::ResultSelection s;
    if (!a.team.empty()) {
        s.team = findTeamByCode(session().db(), a.team);
        if (!s.team) {
            showMessage(GetLocalString(12060, "There is no team with the code ") + a.team);
            return std::nullopt;
        }
    }
    s.group = a.group;
    s.subGroup = a.subGroup;
    s.schoolYear = a.schoolYear;
    s.sex = a.sex;
    s.since = optionalDate(a.since);
    s.until = optionalDate(a.until);
    s.meetType = a.meetType;
    s.outdoor = a.indoor ? "I" : a.outdoor ? "O" : "";
    s.event = a.event;
    s.distance = a.distance;
    s.bracket = a.bracket;
    s.division = a.division;
    s.includeInactive = a.inactive;
    return s;
}

void addWinLoss(CLI::App& report, Context& context) {
    struct Args : ReportOutput {
        std::string since, until, type, kind, sex = "combined", order = "date";
        bool indoor = false, outdoor = false;
    };
    auto a = std::make_shared<Args>();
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
        c.sex = a->sex == "men" ? Sex::Men : a->sex == "women" ? Sex::Women : Sex::Combined;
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
        if (const auto stored = reports::GetStoredPoints(db)) c.places = *stored;
        c.places.byPlace = !a->byPlace.empty();
        if (c.places.byPlace) {
            c.places.points.fill(0);
            for (std::size_t i = 0; i < a->byPlace.size() && i < c.places.points.size(); ++i)
                c.places.points[i] = a->byPlace[i];
        }
        reports::SaveStoredPoints(db, c.places);
        return reports::PrepareHighPointReport(db, session().reportDb(), c, options(), today());
    });
    addSelectionOptions(command, *a);
    command->add_option("--by-place", a->byPlace, "Points for places 1 to 10, comma separated (10,8,6,...)")
        ->delimiter(',')
        ->check(CLI::Range(0, 999));
    auto* quarter = command->add_flag("--relay-quarter", a->relayQuarter, "Each runner gets 1/4 of the relay's points");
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

}  // namespace

void addMeetReportCommands(CLI::App& report, Context& context) {
    addWinLoss(report, context);
    addHighPoints(report, context);
    addCombined(report, context);
}

}  // namespace sk::cli
