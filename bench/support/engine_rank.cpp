#include "engine_rank.h"

namespace sk::bench {
namespace {

// Competition ranking (1, 2, 2, 4) by the window function; a special result or a row without a
// mark ranks 9999 but still takes its place in the order, as the program's pass does.
constexpr const char* kNewRank =
    "CASE WHEN NT > 0 OR SCORE = 0 THEN 9999 ELSE RANK() OVER (PARTITION BY %s ORDER BY NT, SORT_ID) END";

std::int64_t rankBy(Database& db, const std::string& partition, const std::string& from, const std::string& where) {
    std::string newRank = kNewRank;
    newRank.replace(newRank.find("%s"), 2, partition);
    return db.exec("UPDATE RESULT SET RANK = ranked.newRank FROM (SELECT RESULT.RESULT AS id, " + newRank +
                   " AS newRank FROM " + from + " WHERE " + where +
                   ") AS ranked WHERE RESULT.RESULT = ranked.id AND RESULT.RANK IS NOT ranked.newRank");
}

}  // namespace

std::int64_t rankIndividualByEngine(Database& db) {
    // One partition serves both groupings: field events all have DISTANCE 0 and ignore the unit.
    return rankBy(db,
                  "ATHLETE, DISTANCE, EVENT, CASE WHEN DISTANCE <> 0 THEN MARK_YD END, COALESCE(EV_SPEC, '')",
                  "RESULT", "I_R = 'I'");
}

std::int64_t rankRelaysByEngine(Database& db) {
    return rankBy(db, "RESULT.TEAM, MTEVENT.SEX, RESULT.DISTANCE, RESULT.EVENT, MTEVENT.LO_HI, MTEVENT.EVENT_YM",
                  "RESULT JOIN MTEVENT ON RESULT.MTEVENT = MTEVENT.MTEVENT", "RESULT.I_R = 'R'");
}

std::int64_t rankRelayLegsByEngine(Database& db) {
    return rankBy(db, "ATHLETE, EVENT, DISTANCE", "RESULT", "I_R = 'N'");
}

}  // namespace sk::bench
