#pragma once
// Ranks within a report's selection (RESULT.TRANK). Each procedure first sets every TRANK to 0
// (goals keep their -1), then ranks the selected results the way RANK is ranked (1, 2, 2, 4), in
// groups of one owner's results of one event:
//
//   AddTRank              races (DISTANCE above 0): athlete, DISTANCE, EVENT, the meet event's unit,
//                         the note unless ignored, and the division when the report splits by one
//   AddTRankFieldEvents   field and points events (DISTANCE 0): athlete, EVENT, note, division
//   AddTRankRelay         relay results: team, DISTANCE, EVENT, the relay's sex, the meet event's
//                         age range and unit
//
// A result is selected when it has a mark (SCORE not 0) and no special result code, and matches
// every filter that is set. Every filter is a bound value.
//
// Combined events (AddTRankFieldEvents with `combinedEvents`): the totals ranked within the top N
// of their group are numbered from 1001 up, in event order and best total first, each followed by
// its sub-events in event-letter order (MTEVX), so that ordering by TRANK above 1000 lists every
// total with its sub-events under it.

#include <cstdint>
#include <optional>
#include <string>

#include "core/db/date.h"

namespace sk {

class Database;

struct TRankSelection {
    enum class Kinds { AthletesAndRelayLegs, Athletes, RelayLegs };
    enum class Wind { Any, Legal, AidedOrNone };
    enum class SplitBy { Nothing, Bracket, Division };

    std::optional<Date> from{}, to{};        // meet start dates, both inclusive
    std::string meetType{};                  // MEET.MTYPE
    std::string outdoor{};                   // MEET.OUT_DOOR: "O" outdoor, "I" indoor
    std::optional<std::int64_t> team{};      // the athlete's team (relays: the result's team)
    std::string group{}, subgroup{};         // ATHLETE.Group, ATHLETE.SUBGR
    std::string sex{};                       // the athlete's (relays: the relay's)
    std::optional<std::int64_t> athlete{};
    std::string round{};                     // RESULT.F_P
    std::optional<int> bracket{};            // MTEVENT.BRACKET, a division's number
    std::optional<std::int64_t> meet{};
    std::optional<int> event{};              // one event code
    Kinds kinds = Kinds::Athletes;
    Wind wind = Wind::Any;
    SplitBy splitBy = SplitBy::Nothing;
    bool ignoreNotes = false;
    bool combinedEvents = false;             // field events: combined-event totals only
    int topN = 0;                            // combined events: totals ranked within the top N; 0 all
};

// With `progress` the writing of the ranks is shown through the Ui port.
bool AddTRank(Database& db, const TRankSelection& selection, bool progress);
bool AddTRankFieldEvents(Database& db, const TRankSelection& selection, bool progress);
bool AddTRankRelay(Database& db, const TRankSelection& selection, bool progress);

}  // namespace sk
