#pragma once
// Scoring combined events from their sub-event marks. For one athlete's combined-event result (the
// total row), each sub-event result gets the points its mark scores by the scoring tables, and the
// sum becomes the total's mark, ranked as a points mark. Points typed by the coach (or imported)
// are kept unless a recompute is asked for; computed points carry RESULT.PtsCalc so that they are
// shown apart and computed again when the mark changes. A sub-event no table covers is reported
// and left without computed points.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sk {

class Database;

// What scoring did with one sub-event of the combined event.
struct SubEventScore {
    enum class Source { Computed, Typed, Uncovered, NoResult };
    std::int64_t meetEvent = 0;
    std::string letter;  // MTEVX
    std::string name;    // "100m Dash"
    std::optional<std::int64_t> result;
    Source source = Source::NoResult;
    std::int64_t points = 0;  // hundredths of a point, as RESULT.POINTS
};

struct CombinedScore {
    std::int64_t result = 0;   // the total's RESULT key
    std::int64_t athlete = 0;
    std::int64_t points = 0;   // the total in hundredths of a point
    bool markSet = false;      // false when the total keeps a special result
    std::vector<SubEventScore> subEvents;
};

// Scores one combined-event result in one unit of work, under error reporting. A key that is no
// combined event's total is refused with a message.
std::optional<CombinedScore> scoreCombinedResult(Database& db, std::int64_t result, bool recompute);

// Scores every combined-event result of a meet, of one combined meet event, or of every meet, in
// one unit of work.
std::optional<std::vector<CombinedScore>> scoreMeet(Database& db, std::int64_t meet, bool recompute);
std::optional<std::vector<CombinedScore>> scoreMeetEvent(Database& db, std::int64_t meetEvent, bool recompute);
std::optional<std::vector<CombinedScore>> scoreAllMeets(Database& db, bool recompute);

// The scoring itself, inside the caller's unit of work: throws on a database failure. Nothing for a
// key that is no combined event's total.
std::optional<CombinedScore> writeCombinedScore(Database& db, std::int64_t result, bool recompute);

// Whether the database scores combined events as their sub-event marks are stored (OPTIONS.AutoScore).
bool autoScoringOn(Database& db);

// What a front end tells after scoring many: how many results were scored, and the sub-events no
// table covers, one line each.
std::string scoringSummary(const std::vector<CombinedScore>& scores);

// The line that names the sub-events no table covers ("No scoring table for: 80m Hurdles"), empty
// when there are none.
std::string uncoveredSubEventsText(const CombinedScore& score);

}  // namespace sk
