#pragma once
// The choices the result reports (high points, combined events, meet results) share, as the bound
// conditions of a query over RESULT R joined with MEET M, MTEVENT E and the owner (ATHLETE A, or
// RELAY for relay results). An empty text or nothing chooses all.

#include <cstdint>
#include <optional>
#include <string>

#include "core/db/database.h"
#include "core/db/date.h"
#include "core/db/sql_condition.h"

namespace sk::reports {

struct ResultSelection {
    std::optional<std::int64_t> team;       // RESULT.TEAM
    std::string group, subGroup, schoolYear;  // the athlete's codes (athletes only)
    std::string sex;                        // "M" or "F": the athlete's, a relay's own
    std::optional<Date> since, until;       // meet start dates, both included
    std::string meetType;                   // MEET.MTYPE
    std::string outdoor;                    // MEET.OUT_DOOR: "O" or "I"
    std::optional<int> event;               // RESULT.EVENT
    std::optional<long> distance;           // RESULT.DISTANCE, with an event
    std::optional<int> bracket;             // MTEVENT.BRACKET
    std::string division;                   // MTEVENT.DIVISION
    bool includeInactive = false;           // athletes marked inactive
};

// The conditions, each " AND ..." with its value bound. `sexColumn` is the owner's sex column
// ("A.Sex", "RELAY.Sex"); with `athleteCodes` the group, subgroup, class and inactive choices are
// added on ATHLETE A.
SqlCondition resultConditions(const ResultSelection& selection, const std::string& sexColumn, bool athleteCodes);

// The team line under the title (GetTeamLine) of the team, codes and division chosen.
std::string resultTeamLine(Database& teamDb, const ResultSelection& selection);

// "Since: 1-Mar-26  Until: 31-May-26  Meet Type: CH" for the choices made.
std::string periodLine(const std::optional<Date>& since, const std::optional<Date>& until, const std::string& meetType);
inline std::string periodLine(const ResultSelection& s) { return periodLine(s.since, s.until, s.meetType); }

}  // namespace sk::reports
