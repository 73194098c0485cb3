#pragma once
// The meet results reports: what the team did at one meet, a session of it, or several meets.
// Individual results (RMEETI) by event or by name, relay results (RMEETR), both together, award,
// participation and improvement labels, and several meets side by side (RSPREAD: one row per
// athlete and event, a column per meet).
//
// The improvement of a mark (IMPROV, "#0.00") compares it with the athlete's best mark in the same
// event (event, distance, note) at meets that started before this one: a time in seconds faster
// (positive) or slower (negative), a distance or height in metres (inches for marks in feet and
// inches), points in points. A first mark in the event prints "First"; a special result nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/db/database.h"
#include "core/reports/report_run.h"
#include "core/reports/result_selection.h"

namespace sk {
struct Options;
}

namespace sk::reports {

enum class MeetReport {
    IndividualByEvent,    // "TFIResultsEvent.rpt"
    IndividualByName,     // "TFIResultsName.rpt"
    IndividualOnePage,    // "TFIResultsName1Page.rpt": one page per athlete
    Relays,               // "TFRResultsEvent.rpt"
    Both,                 // "TFIResultsEventBoth.rpt"
    MultipleMeets,        // "TFIMultiMeet.rpt"
    AwardLabels,          // places 1 to N
    ParticipationLabels,  // everybody else, the unplaced included
    ImprovementLabels,    // the marks that improved on the athlete's best
};

struct MeetResultsChoice {
    std::vector<std::int64_t> meets{};       // one meet; several for MultipleMeets (at most 22)
    ResultSelection selection{};             // team, athlete codes, sex, event, bracket, division
    std::optional<int> session{};            // MTEVENT.SESSION
    std::optional<int> firstEvent{}, lastEvent{};  // event numbers (MTEV)
    bool personalBestsOnly = false;          // the athlete's best mark in the event (RANK 1)
    int places = 3;                          // labels: the places that get an award label
    bool placedOnly = false;                 // only competitors with a place
    std::string standards{};                 // a standard file: MISC holds the standard met
    bool intervalSplits = false;
};

// GetMeetResults, the filling of the tables and the parameter row. "Meet Information not found."
// for a meet that is not on file, "No data for this report." when nothing was chosen; nothing is
// run then.
std::optional<RunChoice> PrepareMeetResults(Database& teamDb, Database& reportDb, MeetReport report,
                                            const MeetResultsChoice& choice, const Options& options, Date today);

}  // namespace sk::reports
