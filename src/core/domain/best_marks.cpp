#include "core/domain/best_marks.h"

#include "core/app/error_report.h"
#include "core/db/query_builder.h"

namespace sk {
namespace {

constexpr std::string_view kBestColumns =
    "SELECT R.SCORE, R.SORT_ID, R.MEET, R.MARK_YD, R.TIMING FROM RESULT R LEFT JOIN MEET M ON M.MEET = R.MEET ";

// The first row the query gives, or the no-mark record. A failure is reported under `procedure`.
BestMark firstRow(Database& db, std::string_view procedure, const QueryBuilder& query) {
    BestMark best;
    runProcedure(procedure, [&] {
        auto st = query.prepare(db);
        if (st.step()) best = {static_cast<Mark>(st.int64(0)), st.int64(1), st.int64(2), st.text(3), st.text(4)};
        return true;
    });
    return best;
}

QueryBuilder& restrict(QueryBuilder& query, const BestRestriction& r) {
    if (r.from) query.add(" AND M.START >= ?", {toIsoText(*r.from)});
    if (r.to) query.add(" AND M.START < ?", {toIsoText(*r.to)});
    if (!r.meetType.empty()) query.add(" AND M.MTYPE = ?", {r.meetType});
    return query;
}

// The athlete's results of the event ranked 1, in a race only those of its unit.
QueryBuilder rankedFirst(std::int64_t athlete, std::string_view kind, std::int64_t distance, int event,
                         std::string_view unit) {
    QueryBuilder query(std::string(kBestColumns) +
                           "WHERE R.ATHLETE = ? AND R.I_R = ? AND R.DISTANCE = ? AND R.EVENT = ? AND R.RANK = 1",
                       {athlete, std::string(kind), distance, std::int64_t{event}});
    if (distance != 0) query.add(" AND R.MARK_YD = ?", {std::string(unit)});
    return query;
}

}  // namespace

BestRestriction seedRestriction(Database& db, std::int64_t meet) {
    BestRestriction restriction;
    runProcedure("basUtil.GetBest", [&] {
        auto st = db.query("SELECT RESTRICTBEST, SINCE, MTYPE FROM MEET WHERE MEET = ?", meet);
        if (st.step() && st.boolean(0)) {
            restriction.from = st.date(1);
            restriction.meetType = st.text(2);
        }
        return true;
    });
    return restriction;
}

BestMark GetBest(Database& db, std::int64_t athlete, std::int64_t distance, int event, std::string_view unit,
                 std::string_view note, const BestRestriction& restriction) {
    return restriction.empty() ? GetFastest(db, athlete, distance, event, unit, note)
                               : GetFastestSQL(db, athlete, event, distance, note, unit, restriction);
}

BestMark GetFastest(Database& db, std::int64_t athlete, std::int64_t distance, int event, std::string_view unit,
                    std::string_view note) {
    auto withNote = rankedFirst(athlete, "I", distance, event, unit);
    withNote.add(" AND COALESCE(R.EV_SPEC, '') = ? COLLATE NOCASE ORDER BY R.RESULT LIMIT 1", {std::string(note)});
    if (const auto best = firstRow(db, "basUtil.GetFastest", withNote); best.found()) return best;
    // Results of the event under other notes: the best of their first-ranked results.
    return firstRow(db, "basUtil.GetFastest", rankedFirst(athlete, "I", distance, event, unit).add(" ORDER BY R.SORT_ID, R.RESULT LIMIT 1"));
}

BestMark GetFastestSQL(Database& db, std::int64_t athlete, int event, std::int64_t distance, std::string_view note,
                       std::string_view unit, const BestRestriction& restriction) {
    QueryBuilder query(std::string(kBestColumns) +
                           "WHERE R.ATHLETE = ? AND R.EVENT = ? AND R.DISTANCE = ? AND COALESCE(R.EV_SPEC, '') = ? "
                           "COLLATE NOCASE AND COALESCE(R.SCORE, 0) <> 0 AND R.I_R = 'I' AND COALESCE(R.NT, 0) = 0",
                       {athlete, std::int64_t{event}, distance, std::string(note)});
    if (distance != 0) query.add(" AND R.MARK_YD = ?", {std::string(unit)});
    return firstRow(db, "basUtil.GetFastestSQL", restrict(query, restriction).add(" ORDER BY R.SORT_ID, R.RESULT LIMIT 1"));
}

BestMark GetFastestRelay(Database& db, std::int64_t team, std::int64_t distance, int event, std::string_view unit,
                         int loHi, std::string_view sex, const BestRestriction& restriction) {
    QueryBuilder query(std::string(kBestColumns) +
                           "JOIN MTEVENT E ON E.MTEVENT = R.MTEVENT WHERE R.TEAM = ? AND R.DISTANCE = ? AND "
                           "R.EVENT = ? AND R.MARK_YD = ? AND COALESCE(R.NT, 0) = 0 AND R.SCORE > 0 AND E.LO_HI = ? "
                           "AND R.I_R = 'R' AND E.SEX = ?",
                       {team, distance, std::int64_t{event}, std::string(unit), std::int64_t{loHi}, std::string(sex)});
    return firstRow(db, "basUtil.GetFastestRelay", restrict(query, restriction).add(" ORDER BY R.SCORE, R.RESULT LIMIT 1"));
}

BestMark GetBestRelaySplit(Database& db, std::int64_t athlete, std::int64_t distance, int event, std::string_view unit,
                           const BestRestriction& restriction) {
    if (!restriction.empty()) return GetBestRelaySplitSQL(db, athlete, event, distance, unit, restriction);
    return firstRow(db, "basUtil.GetBestRelaySplit",
                    rankedFirst(athlete, "N", distance, event, unit).add(" ORDER BY R.SORT_ID, R.RESULT LIMIT 1"));
}

BestMark GetBestRelaySplitSQL(Database& db, std::int64_t athlete, int event, std::int64_t distance,
                              std::string_view unit, const BestRestriction& restriction) {
    QueryBuilder query(std::string(kBestColumns) +
                           "WHERE R.ATHLETE = ? AND R.EVENT = ? AND R.DISTANCE = ? AND R.MARK_YD = ? AND R.SCORE > 0 "
                           "AND R.I_R = 'N' AND COALESCE(R.NT, 0) = 0",
                       {athlete, std::int64_t{event}, distance, std::string(unit)});
    return firstRow(db, "basUtil.GetBestRelaySplitSQL",
                    restrict(query, restriction).add(" ORDER BY R.SCORE, R.RESULT LIMIT 1"));
}

}  // namespace sk
