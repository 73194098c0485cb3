/*
 * Builds and runs one SQL statement. The keyed CTE turns each RESULT row into its rank-group
 * columns, and the ranked CTE applies rank() inside each group in SORT_ID order. The UPDATE then
 * writes newRank only where it differs from the stored RANK. The value returned is whatever
 * db.exec returns.
 */
#include "engine_rank.h"

#include <string>

namespace sk::bench {

std::int64_t rankByEngine(Database& db, RankedKinds kinds) {
    // With Individual only "I" rows are read and sex and age range are constants, so the query
    // needs no join.
    const bool all = kinds == RankedKinds::All;
    // The relays' sex and age range come from their meet events; athletes' results need no join.
    const std::string relayGroup = all ? "CASE WHEN R.I_R = 'R' THEN upper(COALESCE(M.SEX, '')) ELSE '' END AS sex, "
                                         "CASE WHEN R.I_R = 'R' THEN COALESCE(M.LO_HI, 0) ELSE 0 END AS ageRange "
                                       : "'' AS sex, 0 AS ageRange ";
    const std::string from = all ? "RESULT R LEFT JOIN MTEVENT M ON M.MTEVENT = R.MTEVENT WHERE R.I_R IN ('I', 'R', 'N')"
                                 : "RESULT R WHERE R.I_R = 'I'";
    // Since apart is a partition column, special rows never share a group with marked ones. rank()
    // gives tied sort keys one rank and skips after them: keys 10, 10, 12 rank 1, 1, 3. IS NOT
    // also writes rows whose stored RANK is NULL.
    return db.exec(
        "WITH keyed AS (SELECT R.RESULT AS id, R.SORT_ID AS sortKey, R.RANK AS stored, upper(R.I_R) AS kind, "
        "COALESCE(R.NT, 0) <> 0 OR COALESCE(R.SCORE, 0) = 0 AS apart, "
        "CASE WHEN R.I_R = 'R' THEN R.TEAM ELSE R.ATHLETE END AS owner, R.DISTANCE AS distance, R.EVENT AS event, "
        "CASE WHEN R.I_R = 'I' AND R.DISTANCE = 0 THEN '' ELSE upper(COALESCE(R.MARK_YD, '')) END AS unit, "
        "CASE WHEN R.I_R = 'I' THEN upper(COALESCE(R.EV_SPEC, '')) ELSE '' END AS note, " +
        relayGroup + "FROM " + from +
        "), ranked AS (SELECT id, stored, CASE WHEN apart THEN 9999 ELSE rank() OVER (PARTITION BY kind, apart, "
        "owner, distance, event, unit, note, sex, ageRange ORDER BY sortKey) END AS newRank FROM keyed) "
        "UPDATE RESULT SET RANK = ranked.newRank FROM ranked WHERE RESULT.RESULT = ranked.id "
        "AND ranked.stored IS NOT ranked.newRank");
}

}  // namespace sk::bench
