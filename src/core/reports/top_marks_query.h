#pragma once
// The marks a top marks selection chooses, read from the Team database in one statement with every
// choice bound, before they are thinned and written into RMEETI or RMEETR.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/db/date.h"
#include "core/domain/marks.h"
#include "core/reports/report_age_groups.h"
#include "core/reports/top_marks_selection.h"

namespace sk {
class Database;
struct Options;
}  // namespace sk

namespace sk::reports {

// One chosen result with what its report row prints.
struct TopMarkRow {
    std::int64_t result = 0;
    std::int64_t owner = 0;    // the athlete, or the relay team (RELAY row)
    std::int64_t team = 0;
    std::string kind;          // RESULT.I_R
    int event = 0;
    std::int64_t distance = 0;
    std::string unit;          // "M" or "E"
    std::string evSpec;
    std::int32_t convt = 0;    // SORT_ID: smaller is better
    Mark score = 0;
    std::string timing, wind, round, ex;
    int place = 0;
    std::int64_t points = 0;   // hundredths
    std::int64_t meet = 0;
    bool inCombinedEvent = false;
    std::string last, first, initial, preferred, idNo, group, subGroup, schoolYear, sex;
    std::optional<Date> birth;
    int storedAge = 0;
    bool inactive = false;
    std::int64_t compNo = 0;
    std::string teamCode, teamName, teamType;
    int meetEventNumber = 0;
    int eventLoHi = 0;
    std::string division, eventSex, letter;
    int bracket = 0;
    std::optional<Date> meetStart;
    std::int64_t splitKey = 0;
    // Worked out after reading.
    int age = 0;
    RowAgeGroup ageGroup;
    int sortOrder = 0;         // the report event order
    // The unit letter that is part of the event's group: races only, since field marks of either
    // unit compare by CONVT.
    std::string raceUnit;

    // The meet's first day as a number that orders dates, for ties among equal marks.
    std::int64_t meetDay() const {
        return meetStart ? std::chrono::sys_days(*meetStart).time_since_epoch().count() : 0;
    }
};

// How the statement is narrowed by the stored ranks, when the selection allows it.
enum class RankPath {
    None,  // every matching mark is read and thinned
    Rank,  // only marks ranked within the top N among their athlete's (relay team's) own
};

// The rank path the selection allows: RESULT.RANK ranks each athlete's (relay team's) marks of one
// event among all of their own, so it narrows a top-N list only when nothing narrows the marks
// further than the athlete does: no meet, date, meet type, indoor or outdoor, wind or division
// choice, no split by age groups (an athlete's age group changes from meet to meet), no chosen event
// (its marks are few anyway), and a top-N count.
RankPath fastPathFor(const TopMarksSelection& s);

// The matching results with their athletes (or relay teams), teams, meet events and meets. Marks
// without a time and special results (DQ, scratches, ...) are never listed. The age at the meet
// and the age group are filled in.
std::vector<TopMarkRow> GetTopTimes(Database& teamDb, const TopMarksSelection& s, RankPath path,
                                    const Options& options, Date today);

}  // namespace sk::reports
