#pragma once
// Best performances: an athlete's best mark in an event (the seed an entry screen offers), a team's
// fastest relay and a runner's best relay leg. Without a restriction the look-ups read the result
// ranked 1 (see ranking.h); with a period or a meet type they search the results of that period.
// Results with a special result code or without a mark never count. A failed look-up is reported
// under its procedure's name and gives the no-mark record.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/db/date.h"
#include "core/domain/marks.h"

namespace sk {

class Database;

// A comparison key larger than any real one: what a look-up that found nothing holds.
inline constexpr std::int64_t kNoBestKey = 99999999;

struct BestMark {
    Mark score = 0;
    std::int64_t sortId = kNoBestKey;
    std::int64_t meet = 0;  // where it was made
    std::string unit;       // MARK_YD
    std::string timing;

    bool found() const { return sortId != kNoBestKey; }
    friend bool operator==(const BestMark&, const BestMark&) = default;
};

// Which results a look-up may use: meets starting on or after `from` and before `to`, of one meet
// type. An empty restriction uses every result.
struct BestRestriction {
    std::optional<Date> from{}, to{};
    std::string meetType{};

    bool empty() const { return !from && !to && meetType.empty(); }
};

// The restriction a meet puts on the seed marks of its entries: with RESTRICTBEST, results from its
// SINCE date on, of meets of its type (MTYPE); a blank date or type limits nothing.
BestRestriction seedRestriction(Database& db, std::int64_t meet);

// The best mark of an athlete in an event: a race counts in its own unit, a field or points event
// in either unit. A result of the event with another note counts when none has this note.
BestMark GetBest(Database& db, std::int64_t athlete, std::int64_t distance, int event, std::string_view unit,
                 std::string_view note, const BestRestriction& restriction);
BestMark GetFastest(Database& db, std::int64_t athlete, std::int64_t distance, int event, std::string_view unit,
                    std::string_view note);
BestMark GetFastestSQL(Database& db, std::int64_t athlete, int event, std::int64_t distance, std::string_view note,
                       std::string_view unit, const BestRestriction& restriction);

// The fastest relay of a team in an event for one sex and age range.
BestMark GetFastestRelay(Database& db, std::int64_t team, std::int64_t distance, int event, std::string_view unit,
                         int loHi, std::string_view sex, const BestRestriction& restriction);

// The fastest relay leg a runner ran over a distance.
BestMark GetBestRelaySplit(Database& db, std::int64_t athlete, std::int64_t distance, int event, std::string_view unit,
                           const BestRestriction& restriction);
BestMark GetBestRelaySplitSQL(Database& db, std::int64_t athlete, int event, std::int64_t distance,
                              std::string_view unit, const BestRestriction& restriction);

}  // namespace sk
