#include "core/domain/score_combined.h"

#include <stdexcept>

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/db/savepoint.h"
#include "core/domain/combined_scoring.h"
#include "core/domain/event_codes.h"
#include "core/domain/marks.h"
#include "core/domain/meet_events.h"
#include "core/domain/ranking.h"
#include "core/i18n/local_string.h"

namespace sk {
namespace {

constexpr std::string_view kProcedure = "combinedScoring.scoreCombinedResult";

struct TotalRow {
    std::int64_t meet = 0, athlete = 0, meetEvent = 0;
    int event = 0;
    int special = special::None;
};

std::optional<TotalRow> loadTotal(Database& db, std::int64_t result) {
    auto st = db.query("SELECT COALESCE(MEET, 0), COALESCE(ATHLETE, 0), COALESCE(MTEVENT, 0), COALESCE(EVENT, 0), "
                       "COALESCE(DISTANCE, 0), COALESCE(NT, 0) FROM RESULT WHERE RESULT = ?",
                       result);
    if (!st.step()) return std::nullopt;
    if (markKind(st.integer(3), st.integer(4)) != MarkKind::Points) return std::nullopt;
    return TotalRow{st.int64(0), st.int64(1), st.int64(2), st.integer(3), st.integer(5)};
}

// One sub-event result of the total, as scoring needs it.
struct SubResult {
    std::int64_t key = 0;
    Mark score = 0;
    std::string unit, timing;
    int special = special::None;
    std::int64_t points = 0;
    bool computed = false;
};

std::optional<SubResult> loadSubResult(Database& db, std::int64_t total, std::int64_t meetEvent) {
    auto st = db.query("SELECT RESULT, COALESCE(SCORE, 0), COALESCE(MARK_YD, ''), COALESCE(TIMING, ''), "
                       "COALESCE(NT, 0), COALESCE(POINTS, 0), COALESCE(PtsCalc, 0) FROM RESULT "
                       "WHERE MultiResultID = ? AND MTEVENT = ? AND RESULT <> ? ORDER BY F_P, RESULT",
                       total, meetEvent, total);
    if (!st.step()) return std::nullopt;
    return SubResult{st.int64(0),   static_cast<Mark>(st.int64(1)), st.text(2),     st.text(3),
                     st.integer(4), st.int64(5),                    st.boolean(6)};
}

void writePoints(Database& db, std::int64_t result, std::int64_t points, bool computed) {
    db.exec("UPDATE RESULT SET POINTS = ?, PtsCalc = ? WHERE RESULT = ?", points, computed ? 1 : 0, result);
}

SubEventScore scoreSubEvent(Database& db, std::int64_t total, const MeetEvent& sub, ScoredDiscipline discipline,
                            bool recompute) {
    SubEventScore out;
    out.meetEvent = sub.key;
    out.letter = sub.letter;
    out.name = FormatEventDistance(sub.distance, sub.event, sub.unit);
    out.name += (out.name.empty() ? "" : " ") + eventName(sub.event);
    discipline.event = sub.event;
    discipline.distance = sub.distance;
    discipline.unit = sub.unit;
    discipline.note = sub.note;
    const ScoringTable* table = scoringTableFor(discipline);

    const auto row = loadSubResult(db, total, sub.key);
    if (!row) {
        out.source = table ? SubEventScore::Source::NoResult : SubEventScore::Source::Uncovered;
        return out;
    }
    out.result = row->key;
    const bool typed = row->points != 0 && !row->computed;
    if (!table) {
        // Points computed before are a guess now; typed points stay the coach's.
        if (row->computed) writePoints(db, row->key, 0, false);
        out.source = SubEventScore::Source::Uncovered;
        out.points = row->computed ? 0 : row->points;
        return out;
    }
    if (typed && !recompute) {
        out.source = SubEventScore::Source::Typed;
        out.points = row->points;
        return out;
    }
    const int points = row->special == special::None ? markPoints(*table, row->score, row->unit, row->timing) : 0;
    out.source = SubEventScore::Source::Computed;
    out.points = std::int64_t{points} * 100;
    if (!row->computed || row->points != out.points) writePoints(db, row->key, out.points, true);
    return out;
}

// The total's mark: the points as a points mark (minus hundredths), ranked with the athlete's
// other results of the event. A total that holds a special result keeps it.
bool writeTotalMark(Database& db, std::int64_t result, const TotalRow& total, std::int64_t points) {
    if (total.special != special::None) return false;
    const auto before = resultGroup(db, result);
    const Mark score = static_cast<Mark>(-points);
    const std::int64_t sortId = score == 0 ? 0 : ResultSortKey(score, "", "M", total.event, 0, {});
    db.exec("UPDATE RESULT SET SCORE = ?, SORT_ID = ?, NT = 0 WHERE RESULT = ?", score, sortId, result);
    if (!AddRankAfterChange(db, result, before)) throw std::runtime_error("The combined-event total was not ranked.");
    return true;
}

// Which combined-event totals to score: those of one meet, of one meet event, or all.
struct TotalsChoice {
    std::optional<std::int64_t> meet{}, meetEvent{};
};

// The chosen combined-event totals, oldest first.
std::vector<std::int64_t> combinedTotals(Database& db, const TotalsChoice& choice) {
    std::vector<std::int64_t> totals;
    auto st = db.query("SELECT RESULT, COALESCE(EVENT, 0), COALESCE(DISTANCE, 0) FROM RESULT "
                       "WHERE I_R = 'I' AND EVENT > ? AND (? IS NULL OR MEET = ?) AND (? IS NULL OR MTEVENT = ?) "
                       "ORDER BY RESULT",
                       event::kShuttleHurdleRelay, choice.meet, choice.meet, choice.meetEvent, choice.meetEvent);
    while (st.step())
        if (markKind(st.integer(1), st.integer(2)) == MarkKind::Points) totals.push_back(st.int64(0));
    return totals;
}

void refuseNotCombined() {
    showMessage(GetLocalString(14500, "That result is not the result of a combined event."));
}

std::optional<std::vector<CombinedScore>> scoreTotals(Database& db, const TotalsChoice& choice, bool recompute) {
    std::optional<std::vector<CombinedScore>> scores;
    const bool done = runProcedure("combinedScoring.scoreMeet", [&] {
        Savepoint work(db);
        std::vector<CombinedScore> all;
        for (const auto total : combinedTotals(db, choice))
            if (auto score = writeCombinedScore(db, total, recompute)) all.push_back(std::move(*score));
        work.commit();
        scores = std::move(all);
        return true;
    });
    announceIf(done, "RESULT");
    return done ? scores : std::nullopt;
}

}  // namespace

std::optional<CombinedScore> writeCombinedScore(Database& db, std::int64_t result, bool recompute) {
    const auto total = loadTotal(db, result);
    if (!total) return std::nullopt;
    const auto combined = loadMeetEvent(db, EventSide::Results, total->meetEvent);
    if (!combined) return std::nullopt;
    const auto meet = loadMeetFacts(db, combined->meet);
    const auto [lowAge, highAge] =
        eventAgeLimits(db, *combined, meet ? meet->grouping() : AgeGrouping::AgeGroups);
    ScoredDiscipline discipline;
    discipline.sex = combined->sex;
    discipline.lowAge = lowAge;
    discipline.highAge = highAge;

    CombinedScore score;
    score.result = result;
    score.athlete = total->athlete;
    for (const auto& sub : loadMeetEvents(db, EventSide::Results, combined->meet)) {
        if (sub.multiEventId != combined->key) continue;
        score.subEvents.push_back(scoreSubEvent(db, result, sub, discipline, recompute));
        score.points += score.subEvents.back().points;
    }
    score.markSet = writeTotalMark(db, result, *total, score.points);
    return score;
}

std::optional<CombinedScore> scoreCombinedResult(Database& db, std::int64_t result, bool recompute) {
    std::optional<CombinedScore> score;
    const bool done = runProcedure(kProcedure, [&] {
        Savepoint work(db);
        score = writeCombinedScore(db, result, recompute);
        if (!score) {
            refuseNotCombined();
            return false;
        }
        work.commit();
        return true;
    });
    announceIf(done, "RESULT");
    return done ? score : std::nullopt;
}

std::optional<std::vector<CombinedScore>> scoreMeet(Database& db, std::int64_t meet, bool recompute) {
    return scoreTotals(db, {.meet = meet}, recompute);
}

std::optional<std::vector<CombinedScore>> scoreMeetEvent(Database& db, std::int64_t meetEvent, bool recompute) {
    return scoreTotals(db, {.meetEvent = meetEvent}, recompute);
}

std::optional<std::vector<CombinedScore>> scoreAllMeets(Database& db, bool recompute) {
    return scoreTotals(db, {}, recompute);
}

std::string scoringSummary(const std::vector<CombinedScore>& scores) {
    std::string text = GetLocalString(14503, "Combined-event results scored: ") + std::to_string(scores.size());
    for (const auto& score : scores)
        if (const auto uncovered = uncoveredSubEventsText(score);
            !uncovered.empty() && text.find(uncovered) == std::string::npos)
            text += "\r\n" + uncovered;
    return text;
}

bool autoScoringOn(Database& db) {
    return db.hasField("OPTIONS", "AutoScore") && db.scalarInt("SELECT MAX(AutoScore) FROM OPTIONS").value_or(0) != 0;
}

std::string uncoveredSubEventsText(const CombinedScore& score) {
    std::string names;
    for (const auto& sub : score.subEvents)
        if (sub.source == SubEventScore::Source::Uncovered) names += (names.empty() ? "" : ", ") + sub.name;
    if (names.empty()) return names;
    return GetLocalString(14501, "No scoring table covers: ") + names;
}

}  // namespace sk
