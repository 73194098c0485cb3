#pragma once
// Ranks of results (RESULT.RANK): each result's place among the same owner's results of one
// event, 1 the best. Equal comparison keys share a rank and the next different key skips
// (1, 2, 2, 4). A result with a special result code or without a mark (SCORE 0) has rank 9999;
// goals (kind "G") keep their -1 and are never ranked.
//
// The rank groups, by RESULT.I_R:
//   "I", a race (DISTANCE not 0)   athlete, DISTANCE, EVENT, MARK_YD, EV_SPEC
//   "I", a field or points event   athlete, EVENT, EV_SPEC (metric and English marks together:
//                                  their keys are both in millimetres)
//   "R", a relay team               TEAM, the meet event's SEX and LO_HI, DISTANCE, EVENT, MARK_YD
//   "N", an athlete's relay leg     athlete, DISTANCE, EVENT, MARK_YD
// Units and notes are the result's own (MARK_YD, EV_SPEC: results entry, imports and a note
// change keep them equal to the meet event's). Units are read as normalUnit reads them (a blank
// or unknown flag is metric); notes compare without regard to case, an empty note and a missing
// one the same. Within a group results are ordered by SORT_ID.
//
// Every procedure changes only the ranks that differ from the stored ones, inside one unit of
// work (all or nothing), and reports a failure under its own name.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sk {

class Database;

inline constexpr int kNoRank = 9999;
inline constexpr int kGoalRank = -1;

// Full passes, each over every result of its kind. With `progress` the pass reports how far it
// has got through the Ui port; a cancel there leaves every rank as it was and gives false.
bool AddRank(Database& db, bool progress);                    // athletes' results ("I")
bool AddRankRelay(Database& db, bool progress);               // relay teams' results ("R")
bool AddRankIndividualRelayLeg(Database& db, bool progress);  // athletes' relay legs ("N")

// The whole database: athletes' results, relay legs and relay results, with progress each announced
// by a status text. Run after every change that can move results between groups or change their
// keys (repair, imports, a note change, the dash distance, the hand-timing adjustments).
bool ReRankAll(Database& db, bool progress = true);

// One group, after a result of it was stored, changed or removed. `unit` counts only for races.
bool AddRankForOne(Database& db, std::int64_t athlete, int event, std::int64_t distance, std::string_view note,
                   std::string_view unit);
bool AddRankForOneRelay(Database& db, std::int64_t team, int loHi, std::string_view sex, int event,
                        std::int64_t distance, std::string_view unit);
bool AddRankForOneRelayLeg(Database& db, std::int64_t athlete, int event, std::int64_t distance,
                           std::string_view unit);

// Every group of one owner, for a merge that brought two owners' results together: an athlete's
// results and relay legs, or a team's relay results. The other groups cannot have changed.
bool rankAthleteGroups(Database& db, std::int64_t athlete);
bool rankTeamRelayGroups(Database& db, std::int64_t team);

// Whether a unit column is English as normalUnit reads it ("E" in either case, blanks around it
// ignored), as an SQL expression, for the statements that pick rows by unit.
std::string englishUnitSql(std::string_view column);

// The group a stored result ranks in, as its fields stand: kind, owner (athlete, or team for a
// relay), event, distance, unit, note, and for a relay its meet event's sex and age range.
struct ResultGroup {
    std::string kind;
    std::int64_t owner = 0;
    int event = 0;
    std::int64_t distance = 0;
    std::string unit, note, sex;
    int loHi = 0;

    friend bool operator==(const ResultGroup&, const ResultGroup&) = default;
};
std::optional<ResultGroup> resultGroup(Database& db, std::int64_t result);

// Re-ranks one group with the procedure of its kind; kinds that are not ranked (goals) need nothing.
bool AddRankForGroup(Database& db, const ResultGroup& group);

// Re-ranks the group of a stored result, and the group it was in `before` the change when the
// change moved it to another.
bool AddRankAfterChange(Database& db, std::int64_t result, const std::optional<ResultGroup>& before);

}  // namespace sk
