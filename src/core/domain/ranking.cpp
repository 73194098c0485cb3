#include "core/domain/ranking.h"

#include <limits>
#include <string>

#include "core/app/error_report.h"
#include "core/app/status_text.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/db/savepoint.h"
#include "core/domain/marks.h"
#include "core/domain/rank_rows.h"
#include "core/i18n/local_string.h"

namespace sk {
namespace {

enum class Kind { Individual, Relay, RelayLeg };

// Every query below gives the same columns: key, owner, DISTANCE, EVENT, unit, note, sex, age
// range, NT, SCORE, SORT_ID, RANK. A column a kind does not group by is NULL.
constexpr std::string_view kIndividualColumns =
    "SELECT RESULT, ATHLETE, DISTANCE, EVENT, MARK_YD, EV_SPEC, NULL, NULL, NT, SCORE, SORT_ID, RANK FROM RESULT "
    "WHERE I_R = 'I'";
constexpr std::string_view kRelayLegColumns =
    "SELECT RESULT, ATHLETE, DISTANCE, EVENT, MARK_YD, NULL, NULL, NULL, NT, SCORE, SORT_ID, RANK FROM RESULT "
    "WHERE I_R = 'N'";
// A relay takes its sex and age range from its meet event; one whose meet event is gone still
// ranks, with the results of its team that lack them too.
constexpr std::string_view kRelayColumns =
    "SELECT R.RESULT, R.TEAM, R.DISTANCE, R.EVENT, R.MARK_YD, NULL, M.SEX, M.LO_HI, R.NT, R.SCORE, R.SORT_ID, "
    "R.RANK FROM RESULT R LEFT JOIN MTEVENT M ON M.MTEVENT = R.MTEVENT WHERE R.I_R = 'R'";

std::string_view rowsOf(Kind kind) {
    switch (kind) {
    case Kind::Individual: return kIndividualColumns;
    case Kind::Relay: return kRelayColumns;
    case Kind::RelayLeg: return kRelayLegColumns;
    }
    return {};
}

RankRow readRow(const Statement& st, Kind kind, TextIds& texts) {
    RankRow row;
    row.id = st.int64(0);
    row.group.owner = st.int64(1);
    row.group.distance = st.int64(2);
    row.group.event = st.integer(3);
    // Field and points marks of both units compare in one group: their keys are all millimetres.
    if (kind != Kind::Individual || row.group.distance != 0) row.group.unit = texts.id(normalUnit(st.text(4)));
    row.group.note = texts.id(st.text(5));
    row.group.sex = texts.id(st.text(6));
    row.group.ageRange = st.integer(7);
    row.counts = st.int64(8) == 0 && st.int64(9) != 0;
    row.key = st.isNull(10) ? std::numeric_limits<std::int64_t>::min() : st.int64(10);
    row.stored = st.optInt(11);
    return row;
}

// Ranks the rows the statement gives, all of them in one unit of work.
bool rankAndWrite(Database& db, Statement& st, Kind kind, std::string_view progressText) {
    Savepoint work(db);
    TextIds texts;
    std::vector<RankRow> rows;
    while (st.step()) rows.push_back(readRow(st, kind, texts));
    rankRows(rows);
    if (!writeChangedRanks(db, RankColumn::Rank, rows, progressText)) return false;
    work.commit();
    return true;
}

bool fullPass(Database& db, Kind kind, std::string_view procedure, std::string_view progressText) {
    return runProcedure(procedure, [&] {
        auto st = db.prepare(rowsOf(kind));
        return rankAndWrite(db, st, kind, progressText);
    });
}

}  // namespace

bool AddRank(Database& db, bool progress) {
    return fullPass(db, Kind::Individual, "basUtil.AddRank",
                    progress ? GetLocalString(10000, "Reranking Individual Results...") : std::string());
}

bool AddRankRelay(Database& db, bool progress) {
    return fullPass(db, Kind::Relay, "basImpCL.AddRankRelay",
                    progress ? GetLocalString(10001, "Reranking Relay Results...") : std::string());
}

bool AddRankIndividualRelayLeg(Database& db, bool progress) {
    return fullPass(db, Kind::RelayLeg, "basUtil.AddRankIndividualRelayLeg",
                    progress ? GetLocalString(10002, "Reranking Relay Legs...") : std::string());
}

bool ReRankAll(Database& db, bool progress) {
    StatusDuring status(GetLocalString(10000, "Reranking Individual Results..."), progress);
    if (!AddRank(db, progress)) return false;
    status.change(GetLocalString(10002, "Reranking Relay Legs..."));
    if (!AddRankIndividualRelayLeg(db, progress)) return false;
    status.change(GetLocalString(10001, "Reranking Relay Results..."));
    return AddRankRelay(db, progress);
}

bool AddRankForOne(Database& db, std::int64_t athlete, int event, std::int64_t distance, std::string_view note,
                   std::string_view unit) {
    return runProcedure("basUtil.AddRankForOne", [&] {
        const std::string noteCondition = " AND COALESCE(EV_SPEC, '') = ? COLLATE NOCASE";
        if (distance == 0) {
            auto st = db.query(std::string(kIndividualColumns) + " AND ATHLETE = ? AND DISTANCE = 0 AND EVENT = ?" +
                                   noteCondition,
                               athlete, event, note);
            return rankAndWrite(db, st, Kind::Individual, {});
        }
        auto st = db.query(std::string(kIndividualColumns) +
                               " AND ATHLETE = ? AND DISTANCE = ? AND EVENT = ? AND " + englishUnitSql("MARK_YD") +
                               " = ?" + noteCondition,
                           athlete, distance, event, isEnglishUnit(unit), note);
        return rankAndWrite(db, st, Kind::Individual, {});
    });
}

bool AddRankForOneRelay(Database& db, std::int64_t team, int loHi, std::string_view sex, int event,
                        std::int64_t distance, std::string_view unit) {
    return runProcedure("basImpCL.AddRankForOneRelay", [&] {
        auto st = db.query(std::string(kRelayColumns) +
                               " AND R.TEAM = ? AND R.DISTANCE = ? AND R.EVENT = ? AND " + englishUnitSql("R.MARK_YD") +
                               " = ? AND COALESCE(M.SEX, '') = ? COLLATE NOCASE AND COALESCE(M.LO_HI, 0) = ?",
                           team, distance, event, isEnglishUnit(unit), sex, loHi);
        return rankAndWrite(db, st, Kind::Relay, {});
    });
}

bool AddRankForOneRelayLeg(Database& db, std::int64_t athlete, int event, std::int64_t distance,
                           std::string_view unit) {
    return runProcedure("basUtil.AddRankForOneRelayLeg", [&] {
        auto st = db.query(std::string(kRelayLegColumns) +
                               " AND ATHLETE = ? AND DISTANCE = ? AND EVENT = ? AND " + englishUnitSql("MARK_YD") +
                               " = ?",
                           athlete, distance, event, isEnglishUnit(unit));
        return rankAndWrite(db, st, Kind::RelayLeg, {});
    });
}

bool rankAthleteGroups(Database& db, std::int64_t athlete) {
    return runProcedure("basUtil.AddRankForOne", [&] {
        Savepoint work(db);
        for (const Kind kind : {Kind::Individual, Kind::RelayLeg}) {
            auto st = db.query(std::string(rowsOf(kind)) + " AND ATHLETE = ?", athlete);
            if (!rankAndWrite(db, st, kind, {})) return false;
        }
        work.commit();
        return true;
    });
}

bool rankTeamRelayGroups(Database& db, std::int64_t team) {
    return runProcedure("basImpCL.AddRankForOneRelay", [&] {
        auto st = db.query(std::string(kRelayColumns) + " AND R.TEAM = ?", team);
        return rankAndWrite(db, st, Kind::Relay, {});
    });
}

std::string englishUnitSql(std::string_view column) {
    return "(upper(trim(COALESCE(" + std::string(column) + ", ''))) = 'E')";
}

std::optional<ResultGroup> resultGroup(Database& db, std::int64_t result) {
    auto st = db.query("SELECT upper(R.I_R), CASE WHEN upper(R.I_R) = 'R' THEN R.TEAM ELSE R.ATHLETE END, R.EVENT, "
                       "R.DISTANCE, R.MARK_YD, R.EV_SPEC, M.SEX, M.LO_HI FROM RESULT R "
                       "LEFT JOIN MTEVENT M ON M.MTEVENT = R.MTEVENT WHERE R.RESULT = ?",
                       result);
    if (!st.step()) return std::nullopt;
    return ResultGroup{st.text(0),  st.int64(1), st.integer(2), st.int64(3), std::string(normalUnit(st.text(4))),
                       st.text(5), st.text(6),  st.integer(7)};
}

bool AddRankForGroup(Database& db, const ResultGroup& g) {
    if (g.kind == "I") return AddRankForOne(db, g.owner, g.event, g.distance, g.note, g.unit);
    if (g.kind == "R") return AddRankForOneRelay(db, g.owner, g.loHi, g.sex, g.event, g.distance, g.unit);
    if (g.kind == "N") return AddRankForOneRelayLeg(db, g.owner, g.event, g.distance, g.unit);
    return true;
}

bool AddRankAfterChange(Database& db, std::int64_t result, const std::optional<ResultGroup>& before) {
    const auto after = resultGroup(db, result);
    if (before && before != after && !AddRankForGroup(db, *before)) return false;
    return !after || AddRankForGroup(db, *after);
}

}  // namespace sk
