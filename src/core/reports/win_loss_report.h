#pragma once
// The meet win/loss report: the meets of a period with the place the team finished and the number
// of teams, copied into the report's MEET table; the template counts the wins and losses (a meet
// finished 3rd of 8 is 5 wins and 2 losses) and the season's totals. Template "TFMeetWinLoss.RPT".

#include <optional>
#include <string>

#include "core/db/database.h"
#include "core/reports/report_run.h"

namespace sk {
struct Options;
}

namespace sk::reports {

struct WinLossChoice {
    std::optional<Date> since{}, until{};  // meet start dates, both included
    std::string meetType{};            // MEET.MTYPE
    std::string meetKind{};            // MEET.MEET_KIND: "R" road race, "C" cross country, ...
    std::string outdoor{};             // "O" or "I"; empty for both
    enum class Sex { Men, Women, Combined } sex = Sex::Combined;
    enum class Order { DateAscending, DateDescending, Name } order = Order::DateAscending;
};

// Copies the meets that have a place for the chosen sex and a number of teams, in the chosen
// order; "No Meets for current selection criteria." and nothing when there are none.
std::optional<RunChoice> PrepareWinLossReport(Database& teamDb, Database& reportDb, const WinLossChoice& choice,
                                              const Options& options);

// What a meet kind prints: "RR" for road races ("R"), "CC" for cross country ("C"), else "T&F".
std::string meetKindText(const std::string& kind);

}  // namespace sk::reports
