#pragma once
// Storing results as they are typed, one value at a time: the mark (or a special result), a
// disqualification, the place, the points or the wind reading of one athlete's (or relay team's)
// result in one meet event. A result is one RESULT row per meet, athlete, kind, meet event and
// round; storing a mark creates the row when there is none and re-ranks the result's group.
// Refusals are shown through the Ui port and change nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/domain/marks.h"

namespace sk {

class Database;

// Which result: the screen's current meet, team and athlete (the relay's key for a relay result),
// the meet event (MTEVENT) and the round.
struct ResultTarget {
    std::int64_t meet = 0;
    std::int64_t team = 0;
    std::int64_t athlete = 0;
    std::int64_t meetEvent = 0;
    std::string kind = "I";  // "I" an athlete's result, "R" a relay team's, "G" a goal
    std::string round = "F";  // F_P: "F" final, "P" preliminary

    friend bool operator==(const ResultTarget&, const ResultTarget&) = default;
};

// Every operation here announces the RESULT row it wrote once it succeeded.

// Stores a mark read by ParseMark (its mark, unit, timing, exhibition flag and special code).
// A sub-event of a combined event needs the athlete's result in the combined event first; with
// automatic scoring on (OPTIONS.AutoScore) the combined event is scored again in the same unit of
// work. Hand times get their comparison key with the adjustments of the options.
bool UpdateResultScore(Database& db, const ResultTarget& target, const ParsedMark& mark,
                       const HandTimingAdjustments& adjustments);

// A mark typed for the target's meet event: read by ParseMark in the event's unit, then stored as
// UpdateResultScore stores it. Gives what was stored (its display text in `text`), or nothing after
// a refusal.
std::optional<ParsedMark> EnterTypedResult(Database& db, const ResultTarget& target, std::string_view text,
                                           const HandTimingAdjustments& adjustments);

// Stores a special result code (disqualified, ...) on the athlete's result, creating the row when
// there is none; the result drops out of its group's ranking.
bool UpdateResultDQ(Database& db, const ResultTarget& target, int code);

// The place and the points (in hundredths) of an existing result. Points stored here are typed
// points: scoring a combined event from its marks keeps them.
bool UpdateResultPlace(Database& db, const ResultTarget& target, int place);
bool UpdateResultPoints(Database& db, const ResultTarget& target, int points);

// Stores a typed wind reading on an existing result. Gives the stored text ("+1.5", "NWI"; empty
// when nothing was typed and nothing changed), or nothing after a refusal.
std::optional<std::string> UpdateResultWind(Database& db, const ResultTarget& target, std::string_view text);

// The key of the target's RESULT row, if there is one.
std::optional<std::int64_t> findResult(Database& db, const ResultTarget& target);

// The values of a stored result that results entry writes.
struct StoredResult {
    std::int64_t key = 0;
    Mark score = 0;
    std::string unit, timing, wind;
    int special = special::None;
    std::int64_t sortId = 0;
    int rank = 0, place = 0, points = 0;
    std::string exhibition, round;
    bool pointsComputed = false;  // the points were computed from the mark, not typed (RESULT.PtsCalc)
};
std::optional<StoredResult> loadResult(Database& db, std::int64_t key);

}  // namespace sk
