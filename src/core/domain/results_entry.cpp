#include "core/domain/results_entry.h"

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/db/savepoint.h"
#include "core/domain/meet_events.h"
#include "core/domain/ranking.h"
#include "core/domain/score_combined.h"
#include "core/domain/wind.h"
#include "core/i18n/local_string.h"

namespace sk {
namespace {

// The fields of a new row besides those of the target and its meet event.
struct NewResult {
    std::string unit;
    std::int64_t score = 0;
    std::optional<std::int64_t> sortId{};
    int nt = 0;
    std::optional<std::string> timing{};
    std::optional<std::string> exhibition{};
    std::optional<std::string> wind{};
    std::optional<int> rank{};
    std::optional<std::int64_t> multiResult{};
};

std::int64_t insertResult(Database& db, const ResultTarget& t, const MeetEvent& ev, const NewResult& r) {
    const bool goal = t.kind == "G";
    db.exec("INSERT INTO RESULT (MEET, TEAM, ATHLETE, I_R, MTEVENT, F_P, EVENT, DISTANCE, EV_SPEC, MARK_YD, SCORE, "
            "SORT_ID, NT, TIMING, EX, WIND, PLACE, POINTS, RANK, TRANK, MultiResultID) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?)",
            t.meet, t.team, t.athlete, t.kind, t.meetEvent, t.round, ev.event, ev.distance, ev.note, r.unit, r.score,
            r.sortId, r.nt, r.timing, r.exhibition, r.wind, goal ? std::optional<int>(kGoalRank) : r.rank,
            goal ? kGoalRank : 0, r.multiResult);
    return db.lastInsertId();
}

bool canAddResult(const ResultTarget& t, const std::optional<MeetEvent>& ev) {
    if (t.athlete > 0 && t.meet > 0 && t.team > 0 && ev) return true;
    showMessage(GetLocalString(10011, "Can't add result"));
    return false;
}

// The athlete's result in the combined event a sub-event belongs to, in the same meet.
std::optional<std::int64_t> combinedEventResult(Database& db, const ResultTarget& t, std::int64_t combinedEvent) {
    return db.scalarInt("SELECT RESULT FROM RESULT WHERE MEET = ? AND ATHLETE = ? AND I_R = ? AND MTEVENT = ? "
                        "ORDER BY RESULT",
                        t.meet, t.athlete, t.kind, combinedEvent);
}

// Writes one value of an existing result; without one, `refusal` is shown.
bool setResultValue(Database& db, const ResultTarget& target, std::string_view procedure, std::string_view update,
                    int value, const std::string& refusal) {
    return runProcedure(procedure, [&] {
        const auto key = findResult(db, target);
        if (!key) {
            showMessage(refusal);
            return false;
        }
        db.exec(update, value, *key);
        announceChange("RESULT", *key);
        return true;
    });
}

}  // namespace

std::optional<std::int64_t> findResult(Database& db, const ResultTarget& t) {
    return db.scalarInt("SELECT RESULT FROM RESULT WHERE MEET = ? AND ATHLETE = ? AND I_R = ? AND MTEVENT = ? AND F_P = ?",
                        t.meet, t.athlete, t.kind, t.meetEvent, t.round);
}

std::optional<StoredResult> loadResult(Database& db, std::int64_t key) {
    auto st = db.query("SELECT COALESCE(SCORE, 0), COALESCE(MARK_YD, ''), COALESCE(TIMING, ''), COALESCE(WIND, ''), "
                       "COALESCE(NT, 0), COALESCE(SORT_ID, 0), COALESCE(RANK, 0), COALESCE(PLACE, 0), "
                       "COALESCE(POINTS, 0), COALESCE(EX, ''), COALESCE(F_P, ''), COALESCE(PtsCalc, 0) "
                       "FROM RESULT WHERE RESULT = ?",
                       key);
    if (!st.step()) return std::nullopt;
    return StoredResult{key,           static_cast<Mark>(st.int64(0)), st.text(1),    st.text(2), st.text(3),
                        st.integer(4), st.int64(5),                    st.integer(6), st.integer(7), st.integer(8),
                        st.text(9),    st.text(10),                    st.integer(11) != 0};
}

bool UpdateResultScore(Database& db, const ResultTarget& target, const ParsedMark& mark,
                       const HandTimingAdjustments& adjustments) {
    return runProcedure("basUtil.UpdateResultScore", [&] {
        const auto ev = loadMeetEvent(db, EventSide::Results, target.meetEvent);
        std::optional<std::int64_t> multiResult;
        if (ev && ev->multiEventId > 0) {
            multiResult = combinedEventResult(db, target, ev->multiEventId);
            if (!multiResult) {
                showMessage(GetLocalString(
                    10010, "You must enter the result for the Multi Event that this Sub-Event is tied to."));
                return false;
            }
        }
        const auto existing = findResult(db, target);
        if (!(existing && ev) && !canAddResult(target, ev)) return false;

        // A race keeps the unit of its meet event; a field mark the unit it was typed in.
        const bool race = markKind(ev->event, ev->distance) == MarkKind::Time;
        const std::string unit(normalUnit(race || mark.unit.empty() ? ev->unit : mark.unit));
        const bool hasMark = mark.special == special::None && mark.mark != 0;
        // Field and points marks are kept negative, however they came in.
        const Mark score = hasMark && ev->distance == 0 && mark.mark > 0 ? -mark.mark : mark.mark;
        const auto sortId = hasMark ? std::optional<std::int64_t>(
                                          ResultSortKey(score, mark.timing, unit, ev->event, ev->distance, adjustments))
                                    : std::nullopt;

        Savepoint work(db);
        std::int64_t key = 0;
        std::optional<ResultGroup> before;
        if (existing) {
            key = *existing;
            before = resultGroup(db, key);
            if (hasMark)
                db.exec("UPDATE RESULT SET MARK_YD = ?, SCORE = ?, SORT_ID = ?, NT = 0, TIMING = ?, EX = ? "
                        "WHERE RESULT = ?",
                        unit, score, *sortId, mark.timing, mark.exhibition, key);
            else
                db.exec("UPDATE RESULT SET MARK_YD = ?, SCORE = 0, NT = ?, EX = ? WHERE RESULT = ?", unit,
                        mark.special, mark.exhibition, key);
        } else {
            NewResult row{.unit = unit, .exhibition = mark.exhibition, .multiResult = multiResult};
            if (hasMark) {
                row.score = score;
                row.sortId = sortId;
                row.timing = mark.timing;
            } else {
                row.nt = mark.special;
            }
            if (takesWindReading(ev->event, ev->distance)) row.wind = "NWI";
            key = insertResult(db, target, *ev, row);
            // A combined event's total is its own combined-event result.
            if (markKind(ev->event, ev->distance) == MarkKind::Points)
                db.exec("UPDATE RESULT SET MultiResultID = RESULT WHERE RESULT = ?", key);
        }
        if (!AddRankAfterChange(db, key, before)) return false;
        if (multiResult && autoScoringOn(db)) writeCombinedScore(db, *multiResult, false);
        work.commit();
        announceChange("RESULT", key);
        if (multiResult) announceChange("RESULT", *multiResult);  // its total may have been scored again
        return true;
    });
}

std::optional<ParsedMark> EnterTypedResult(Database& db, const ResultTarget& target, std::string_view text,
                                           const HandTimingAdjustments& adjustments) {
    const auto ev = loadMeetEvent(db, EventSide::Results, target.meetEvent);
    if (!ev) {
        showMessage(GetLocalString(10011, "Can't add result"));
        return std::nullopt;
    }
    auto mark = ParseMark(text, ev->event, static_cast<int>(ev->distance), ev->unit);
    if (!mark || !UpdateResultScore(db, target, *mark, adjustments)) return std::nullopt;
    return mark;
}

bool UpdateResultDQ(Database& db, const ResultTarget& target, int code) {
    return runProcedure("basUtil.UpdateResultDQ", [&] {
        const auto ev = loadMeetEvent(db, EventSide::Results, target.meetEvent);
        const auto existing = findResult(db, target);
        if (!existing && !canAddResult(target, ev)) return false;

        Savepoint work(db);
        std::optional<ResultGroup> before;
        std::int64_t key = 0;
        if (existing) {
            key = *existing;
            before = resultGroup(db, key);
            db.exec("UPDATE RESULT SET NT = ?, SCORE = 0, SORT_ID = 0, RANK = ? WHERE RESULT = ?", code, kNoRank, key);
        } else {
            key = insertResult(db, target, *ev,
                               {.unit = std::string(normalUnit(ev->unit)), .sortId = 0, .nt = code, .rank = kNoRank});
        }
        if (!AddRankAfterChange(db, key, before)) return false;
        work.commit();
        announceChange("RESULT", key);
        return true;
    });
}

bool UpdateResultPlace(Database& db, const ResultTarget& target, int place) {
    return setResultValue(db, target, "basUtil.UpdateResultPlace", "UPDATE RESULT SET PLACE = ? WHERE RESULT = ?",
                          place, GetLocalString(10012, "You must enter a result before assigning a place."));
}

bool UpdateResultPoints(Database& db, const ResultTarget& target, int points) {
    return setResultValue(db, target, "basUtil.UpdateResultPoints",
                          "UPDATE RESULT SET POINTS = ?, PtsCalc = 0 WHERE RESULT = ?", points,
                          GetLocalString(10013, "You must enter a result before assigning points."));
}

std::optional<std::string> UpdateResultWind(Database& db, const ResultTarget& target, std::string_view text) {
    std::optional<std::string> stored;
    runProcedure("basUtil.UpdateResultWind", [&] {
        const auto noResult = [] {
            showMessage(GetLocalString(10014, "You must enter a result before assigning Wind."));
            return false;
        };
        const auto ev = loadMeetEvent(db, EventSide::Results, target.meetEvent);
        if (!ev) return noResult();
        auto reading = NormalizeWindReading(text, ev->event, ev->distance);
        if (!reading) return false;
        if (reading->empty()) {
            stored = std::string();
            return true;
        }
        const auto key = findResult(db, target);
        if (!key) return noResult();
        db.exec("UPDATE RESULT SET WIND = ? WHERE RESULT = ?", *reading, *key);
        announceChange("RESULT", *key);
        stored = std::move(reading);
        return true;
    });
    return stored;
}

}  // namespace sk
