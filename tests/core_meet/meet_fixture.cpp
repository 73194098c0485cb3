/*
 * Sets up each `MeetTest` with a newly created Team database and gives tests short ways to add
 * RESULT and MTEVENT rows and read ranks back. `expectedRanks` works out the rank each result
 * should have with a window query, so tests can compare it with `ranks`. `changesSoFar` reads the
 * connection's change count, so a test can measure how many rows an operation wrote.
 */
#include "meet_fixture.h"

#include "core/schema/new_database.h"

namespace sk::test {

// A failed creation is recorded with EXPECT rather than aborting, so the test still runs and
// reports its own failures.
MeetTest::MeetTest() { EXPECT_TRUE(CreateNewDatabase(file)); }

// Each result is stored with F_P = 'F'. A missing meet event gets a new key counting up from 1000,
// without adding an MTEVENT row, so such results never share an event. SORT_ID defaults to the
// score.
std::int64_t MeetTest::addResult(const ResultRow& row) {
    db().exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, F_P, NT, DISTANCE, EVENT, MTEVENT, SORT_ID, "
              "MARK_YD, EV_SPEC, RANK) VALUES (?, ?, ?, ?, ?, 'F', ?, ?, ?, ?, ?, ?, ?, ?)",
              row.meet, row.athlete, row.kind, row.team, row.score, row.nt, row.distance, row.event,
              row.meetEvent.value_or(nextMeetEvent_++), row.sortId.value_or(row.score), row.unit, row.note, row.rank);
    return db().lastInsertId();
}

// MTEV numbers events 1, 2, 3… in insertion order.
std::int64_t MeetTest::addMeetEvent(const MeetEventRow& row) {
    db().exec("INSERT INTO MTEVENT (MEET, MTEV, MTEVX, EVENT, DISTANCE, EVENT_YM, EV_SPEC, SEX, LO_HI, I_R, "
              "MultiEventID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              row.meet, nextEventNumber_++, row.letter, row.event, row.distance, row.unit, row.note, row.sex, row.loHi,
              row.kind, row.multiEventId);
    return db().lastInsertId();
}

// Returns nullopt both when the result does not exist and when its RANK is NULL.
std::optional<std::int64_t> MeetTest::rankOf(std::int64_t result) {
    auto st = db().query("SELECT RANK FROM RESULT WHERE RESULT = ?", result);
    return st.step() ? st.optInt(0) : std::nullopt;
}

std::map<std::int64_t, std::optional<std::int64_t>> MeetTest::ranks() {
    std::map<std::int64_t, std::optional<std::int64_t>> out;
    auto st = db().query("SELECT RESULT, RANK FROM RESULT");
    while (st.step()) out[st.int64(0)] = st.optInt(1);
    return out;
}

// Kinds other than I, R and N keep their stored rank. A result with an NT code or a zero score
// gets 9999. The rest are ranked by SORT_ID within the same kind, owner, distance, event, unit and
// note, and for relays also sex and age group. Relays are owned by team, others by athlete.
// Individual field marks share a blank unit, so metric and English marks rank together. `rank()`
// gives ties equal ranks and skips numbers: sort ids 1100, 1100 and 1200 rank 1, 1, 3.
std::map<std::int64_t, std::optional<std::int64_t>> MeetTest::expectedRanks() {
    // Results without a mark or with a special code form groups of their own and are given 9999.
    static constexpr const char* kSql = R"(
        WITH keyed AS (
          SELECT R.RESULT, R.I_R, R.RANK, R.SORT_ID,
                 (COALESCE(R.NT, 0) <> 0 OR COALESCE(R.SCORE, 0) = 0) AS out_of_rank,
                 CASE WHEN upper(R.I_R) = 'R' THEN R.TEAM ELSE R.ATHLETE END AS owner, R.DISTANCE, R.EVENT,
                 CASE WHEN upper(R.I_R) = 'I' AND R.DISTANCE = 0 THEN ''
                      WHEN upper(trim(COALESCE(R.MARK_YD, ''))) = 'E' THEN 'E' ELSE 'M' END AS unit,
                 CASE WHEN upper(R.I_R) = 'I' THEN upper(COALESCE(R.EV_SPEC, '')) ELSE '' END AS note,
                 CASE WHEN upper(R.I_R) = 'R' THEN upper(COALESCE(M.SEX, '')) ELSE '' END AS sex,
                 CASE WHEN upper(R.I_R) = 'R' THEN COALESCE(M.LO_HI, 0) ELSE 0 END AS age
          FROM RESULT R LEFT JOIN MTEVENT M ON M.MTEVENT = R.MTEVENT)
        SELECT RESULT,
               CASE WHEN upper(I_R) NOT IN ('I', 'R', 'N') THEN RANK
                    WHEN out_of_rank THEN 9999
                    ELSE rank() OVER (PARTITION BY upper(I_R), out_of_rank, owner, DISTANCE, EVENT, unit, note, sex, age
                                      ORDER BY SORT_ID) END
        FROM keyed)";
    std::map<std::int64_t, std::optional<std::int64_t>> out;
    auto st = db().query(kSql);
    while (st.step()) out[st.int64(0)] = st.optInt(1);
    return out;
}

// SQLite's total_changes() counts rows inserted, updated or deleted since the connection opened. A
// failed query counts as 0.
std::int64_t MeetTest::changesSoFar() { return db().scalarInt("SELECT total_changes()").value_or(0); }

}  // namespace sk::test
