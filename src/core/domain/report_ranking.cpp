#include "core/domain/report_ranking.h"

#include <limits>
#include <unordered_map>
#include <vector>

#include "core/app/error_report.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/db/query_builder.h"
#include "core/db/savepoint.h"
#include "core/domain/event_codes.h"
#include "core/domain/rank_rows.h"
#include "core/i18n/local_string.h"

namespace sk {
namespace {

enum class Kind { Race, Field, Relay };

// Every selection gives the same columns: key, owner, DISTANCE, EVENT, the meet event's unit, note,
// sex, age range or bracket, division, SORT_ID. A column a kind does not use is NULL.
constexpr std::string_view kAthleteRows =
    "SELECT R.RESULT, R.ATHLETE, R.DISTANCE, R.EVENT, E.EVENT_YM, R.EV_SPEC, NULL, E.BRACKET, E.DIVISION, R.SORT_ID "
    "FROM RESULT R JOIN MEET M ON M.MEET = R.MEET JOIN ATHLETE A ON A.Athlete = R.ATHLETE "
    "JOIN MTEVENT E ON E.MTEVENT = R.MTEVENT "
    "WHERE COALESCE(R.NT, 0) = 0 AND COALESCE(R.SCORE, 0) <> 0";
constexpr std::string_view kRelayRows =
    "SELECT R.RESULT, R.TEAM, R.DISTANCE, R.EVENT, E.EVENT_YM, NULL, L.SEX, E.LO_HI, NULL, R.SORT_ID "
    "FROM RESULT R JOIN MEET M ON M.MEET = R.MEET JOIN RELAY L ON L.RELAY = R.ATHLETE "
    "JOIN MTEVENT E ON E.MTEVENT = R.MTEVENT "
    "WHERE COALESCE(R.NT, 0) = 0 AND COALESCE(R.SCORE, 0) <> 0 AND R.I_R = 'R'";

// The wind reading as a number: "+1.5" is 1.5; "NWI", an empty or a missing reading are 0.
constexpr std::string_view kWind = "CAST(COALESCE(R.WIND, '') AS REAL)";
constexpr std::string_view kInCombinedEvent = "COALESCE(R.MultiResultID, 0) > 0";

void addMeetFilters(QueryBuilder& q, const TRankSelection& s) {
    if (s.from) q.add(" AND date(M.START) >= ?", {toIsoText(*s.from)});
    if (s.to) q.add(" AND date(M.START) <= ?", {toIsoText(*s.to)});
    if (!s.meetType.empty()) q.add(" AND M.MTYPE = ?", {s.meetType});
    if (!s.outdoor.empty()) q.add(" AND M.OUT_DOOR = ?", {s.outdoor});
}

// Up to +2.0 m/s, or +4.0 in a combined event, counts as legal; "+0.0" is a legal reading, while
// no reading at all (0 for any other text) is never legal.
void addWindFilter(QueryBuilder& q, TRankSelection::Wind wind) {
    const std::string w(kWind), combined(kInCombinedEvent);
    if (wind == TRankSelection::Wind::Legal)
        q.add(" AND (((" + w + " <= 2 OR (" + w + " <= 4 AND " + combined + ")) AND " + w +
              " <> 0) OR R.WIND = '+0.0')");
    else if (wind == TRankSelection::Wind::AidedOrNone)
        q.add(" AND ((" + w + " > 2 AND NOT " + combined + ") OR (" + w + " > 4 AND " + combined + ") OR (" + w +
              " = 0 AND COALESCE(R.WIND, '') <> '+0.0'))");
}

QueryBuilder athleteSelection(const TRankSelection& s, Kind kind) {
    QueryBuilder q(kAthleteRows);
    q.add(kind == Kind::Race ? " AND R.DISTANCE > 0" : " AND R.DISTANCE = 0");
    if (kind == Kind::Field && s.combinedEvents) q.add(" AND R.EVENT > ?", {std::int64_t{event::kShuttleHurdleRelay}});
    addMeetFilters(q, s);
    if (s.team) q.add(" AND A.TEAM = ?", {*s.team});
    if (!s.group.empty()) q.add(" AND A.\"Group\" = ?", {s.group});
    if (!s.subgroup.empty()) q.add(" AND A.SUBGR = ?", {s.subgroup});
    if (!s.sex.empty()) q.add(" AND A.SEX = ?", {s.sex});
    if (s.athlete) q.add(" AND R.ATHLETE = ?", {*s.athlete});
    if (!s.round.empty()) q.add(" AND R.F_P = ?", {s.round});
    if (s.bracket) q.add(" AND E.BRACKET = ?", {std::int64_t{*s.bracket}});
    if (s.meet) q.add(" AND R.MEET = ?", {*s.meet});
    if (s.event) q.add(" AND R.EVENT = ?", {std::int64_t{*s.event}});
    switch (s.kinds) {
    case TRankSelection::Kinds::AthletesAndRelayLegs: q.add(" AND R.I_R IN ('I', 'N')"); break;
    case TRankSelection::Kinds::Athletes: q.add(" AND R.I_R = 'I'"); break;
    case TRankSelection::Kinds::RelayLegs: q.add(" AND R.I_R = 'N'"); break;
    }
    addWindFilter(q, s.wind);
    return q;
}

QueryBuilder relaySelection(const TRankSelection& s) {
    QueryBuilder q(kRelayRows);
    addMeetFilters(q, s);
    if (s.team) q.add(" AND R.TEAM = ?", {*s.team});
    if (!s.sex.empty()) q.add(" AND L.SEX = ?", {s.sex});
    return q;
}

RankRow readRow(const Statement& st, Kind kind, const TRankSelection& s, TextIds& texts) {
    RankRow row;
    row.id = st.int64(0);
    row.group.owner = st.int64(1);
    row.group.event = st.integer(3);
    if (kind != Kind::Field) {
        row.group.distance = st.int64(2);
        row.group.unit = texts.id(st.text(4));
    }
    if (kind == Kind::Field || (kind == Kind::Race && !s.ignoreNotes)) row.group.note = texts.id(st.text(5));
    if (kind == Kind::Relay) {
        row.group.sex = texts.id(st.text(6));
        row.group.ageRange = st.integer(7);
    } else if (kind == Kind::Field || s.splitBy == TRankSelection::SplitBy::Division) {
        row.group.ageRange = static_cast<std::int32_t>(texts.id(st.text(8)));
    } else if (s.splitBy == TRankSelection::SplitBy::Bracket) {
        row.group.ageRange = st.integer(7);
    }
    row.key = st.isNull(9) ? std::numeric_limits<std::int64_t>::min() : st.int64(9);
    row.stored = 0;  // every TRANK was cleared first
    row.counts = true;
    return row;
}

// The combined-event totals ranked within the top N, best first per event, each followed by its
// sub-events in event-letter order, numbered from 1001 up while the numbers fit the column.
void numberCombinedEvents(Database& db, int topN, bool progress) {
    constexpr std::int64_t kFirst = 1001, kLast = std::numeric_limits<std::int16_t>::max();
    constexpr std::string_view kNumberedTotal = "T.EVENT > ?1 AND T.TRANK > 0 AND (?2 = 0 OR T.TRANK <= ?2)";
    if (progress) ui().status(GetLocalString(10101, "Sorting by Best Score..."));
    std::vector<std::int64_t> totals;
    auto st = db.query("SELECT T.RESULT FROM RESULT T WHERE " + std::string(kNumberedTotal) +
                           " ORDER BY T.EVENT, T.SCORE, T.RESULT",
                       event::kShuttleHurdleRelay, topN);
    while (st.step()) totals.push_back(st.int64(0));

    if (progress) ui().status(GetLocalString(10102, "Sorting Multi-Event Subevents..."));
    // Every numbered total's sub-events in one pass over the results.
    std::unordered_map<std::int64_t, std::vector<std::int64_t>> subEvents;
    auto subs = db.query("SELECT S.MultiResultID, S.RESULT FROM RESULT S JOIN RESULT T ON T.RESULT = S.MultiResultID "
                         "JOIN MTEVENT E ON E.MTEVENT = S.MTEVENT WHERE S.EVENT < ?1 AND " +
                             std::string(kNumberedTotal) + " ORDER BY S.MultiResultID, E.MTEVX, S.RESULT",
                         event::kShuttleHurdleRelay, topN);
    while (subs.step()) subEvents[subs.int64(0)].push_back(subs.int64(1));

    auto update = db.prepare("UPDATE RESULT SET TRANK = ? WHERE RESULT = ?");
    std::int64_t next = kFirst;
    for (const auto total : totals) {
        std::vector<std::int64_t> rows{total};
        const auto& under = subEvents[total];
        rows.insert(rows.end(), under.begin(), under.end());
        if (next + static_cast<std::int64_t>(rows.size()) - 1 > kLast) break;
        for (const auto row : rows) {
            update.reset();
            update.bindAll(next++, row).execute();
        }
    }
}

bool rankSelection(Database& db, std::string_view procedure, Kind kind, const TRankSelection& s, bool progress) {
    return runProcedure(procedure, [&] {
        Savepoint work(db);
        db.exec("UPDATE RESULT SET TRANK = 0 WHERE (TRANK IS NULL OR TRANK <> 0) AND COALESCE(I_R, '') <> 'G'");
        auto st = (kind == Kind::Relay ? relaySelection(s) : athleteSelection(s, kind)).prepare(db);
        TextIds texts;
        std::vector<RankRow> rows;
        while (st.step()) rows.push_back(readRow(st, kind, s, texts));
        rankRows(rows);
        if (!writeChangedRanks(db, RankColumn::TeamRank, rows,
                               progress ? GetLocalString(10100, "Ranking Results for the Report...") : std::string()))
            return false;
        if (kind == Kind::Field && s.combinedEvents) numberCombinedEvents(db, s.topN, progress);
        work.commit();
        return true;
    });
}

}  // namespace

bool AddTRank(Database& db, const TRankSelection& selection, bool progress) {
    return rankSelection(db, "basUtil.AddTRank", Kind::Race, selection, progress);
}

bool AddTRankFieldEvents(Database& db, const TRankSelection& selection, bool progress) {
    return rankSelection(db, "basUtil.AddTRankFieldEvents", Kind::Field, selection, progress);
}

bool AddTRankRelay(Database& db, const TRankSelection& selection, bool progress) {
    return rankSelection(db, "basUtil.AddTRankRelay", Kind::Relay, selection, progress);
}

}  // namespace sk
