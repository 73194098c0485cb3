#include "core/screens/goals.h"

#include <algorithm>
#include <chrono>

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/db/savepoint.h"
#include "core/domain/event_codes.h"
#include "core/domain/meet_events.h"
#include "core/domain/results_entry.h"
#include "core/i18n/local_string.h"

namespace sk {
namespace {

constexpr Date kGoalMeetDate = std::chrono::year(1950) / std::chrono::January / 1;

std::string goalMeetName(std::string_view course) {
    return course == "I" ? GetLocalString(16100, "Goals - Indoors") : GetLocalString(16101, "Goals - Outdoors");
}

GoalEvent goalEventOf(const MeetEvent& row) {
    GoalEvent event{row.key, row.event, row.distance, row.unit, row.sex, {}};
    const auto distance = row.distance > 0 ? FormatEventDistance(row.distance, row.event, row.unit) : std::string();
    event.name = distance.empty() ? eventName(row.event) : distance + " " + eventName(row.event);
    return event;
}

std::string goalText(Mark mark, int event, const std::string& unit, const std::string& timing) {
    return FormatMark(mark, event, unit) + (timing == "H" && mark > 0 ? "h" : "");
}

std::optional<Goal> goalOfResult(Database& db, std::int64_t result) {
    auto st = db.query("SELECT MTEVENT, SCORE, MARK_YD, TIMING FROM RESULT WHERE RESULT = ?", result);
    if (!st.step()) return std::nullopt;
    const auto row = loadMeetEvent(db, EventSide::Results, st.int64(0));
    if (!row) return std::nullopt;
    Goal goal{result, goalEventOf(*row), static_cast<Mark>(st.int64(1)), st.text(2), st.text(3), {}};
    goal.text = goalText(goal.mark, goal.event.event, goal.unit, goal.timing);
    return goal;
}

std::optional<std::int64_t> goalMeetOfEvent(Database& db, const GoalEvent& event) {
    return db.scalarInt("SELECT MEET FROM MTEVENT WHERE MTEVENT = ?", event.key);
}

}  // namespace

std::optional<std::int64_t> GetGoalMeet(Database& db, std::string_view course) {
    std::optional<std::int64_t> meet;
    const bool done = runProcedure("frmGoals.GetGoalMeet", [&] {
        const std::string outDoor(course == "I" ? "I" : "O");
        // The name is in the interface language when the meet is made: a goal meet made in another
        // language is found by its meet type.
        meet = db.scalarInt("SELECT MEET FROM MEET WHERE (substr(MNAME, 1, 5) = 'Goals' OR MNAME = ? OR MTYPE = 'G') "
                            "AND OUT_DOOR = ? ORDER BY substr(MNAME, 1, 5) = 'Goals' DESC, MEET",
                            goalMeetName(outDoor), outDoor);
        if (meet) return true;
        db.exec("INSERT INTO MEET (MNAME, START, \"END\", OUT_DOOR, MTYPE) VALUES (?, ?, ?, ?, 'G')",
                goalMeetName(outDoor), kGoalMeetDate, kGoalMeetDate, outDoor);
        meet = db.lastInsertId();
        announceChange("MEET", *meet);
        return true;
    });
    if (done && meet) return meet;
    showMessage(GetLocalString(16102, "Problem getting Goal Meet"));
    return std::nullopt;
}

std::vector<GoalEvent> ListGoalEvents(Database& db, std::int64_t goalMeet, std::string_view sex) {
    std::vector<GoalEvent> events;
    for (const auto& row : loadMeetEvents(db, EventSide::Results, goalMeet))
        if (row.kind == "I" && row.sex == sex) events.push_back(goalEventOf(row));
    std::stable_sort(events.begin(), events.end(), [](const GoalEvent& a, const GoalEvent& b) {
        return std::pair(a.event, a.distance) < std::pair(b.event, b.distance);
    });
    return events;
}

std::optional<GoalEvent> goalEventFor(Database& db, std::int64_t goalMeet, const GoalEventKey& key) {
    const std::string unit(normalUnit(key.unit));
    for (const auto& row : loadMeetEvents(db, EventSide::Results, goalMeet))
        if (row.kind == "I" && row.sex == key.sex && row.event == key.event && row.distance == key.distance &&
            (key.distance == 0 || normalUnit(row.unit) == unit))
            return goalEventOf(row);
    if (!isEventCode(key.event) || isRelayEvent(key.event)) {
        showMessage(GetLocalString(16103, "Goals are set for individual events only."));
        return std::nullopt;
    }
    std::optional<GoalEvent> added;
    runProcedure("frmGoals.AddGoalEvent", [&] {
        MeetEvent row;
        row.meet = goalMeet;
        row.number = static_cast<int>(
            db.scalarInt("SELECT COALESCE(MAX(MTEV), 0) + 1 FROM MTEVENT WHERE MEET = ?", goalMeet).value_or(1));
        row.loHi = 99;
        row.event = key.event;
        row.distance = key.distance;
        row.sex = key.sex;
        row.unit = unit;
        row.key = insertMeetEvent(db, EventSide::Results, row);
        announceChange("MTEVENT", row.key);
        added = goalEventOf(row);
        return true;
    });
    return added;
}

std::optional<Goal> GetGoal(Database& db, std::int64_t athlete, const GoalEvent& event) {
    const auto meet = goalMeetOfEvent(db, event);
    if (!meet) return std::nullopt;
    const auto result = db.scalarInt(
        "SELECT RESULT FROM RESULT WHERE MEET = ? AND ATHLETE = ? AND I_R = 'G' AND MTEVENT = ? ORDER BY RESULT", *meet,
        athlete, event.key);
    return result ? goalOfResult(db, *result) : std::nullopt;
}

std::optional<Goal> SetGoal(Database& db, std::int64_t athlete, const GoalEvent& event, std::string_view text,
                            const HandTimingAdjustments& adjustments) {
    const auto meet = goalMeetOfEvent(db, event);
    const auto team = db.scalarInt("SELECT Team FROM ATHLETE WHERE Athlete = ?", athlete);
    if (!meet || !team) {
        showMessage(GetLocalString(16104, "Choose an athlete and a goal event first."));
        return std::nullopt;
    }
    const auto mark = ParseMark(text, event.event, event.distance, event.unit);
    if (!mark) return std::nullopt;
    const ResultTarget target{*meet, *team, athlete, event.key, "G", "F"};
    if (!UpdateResultScore(db, target, *mark, adjustments)) return std::nullopt;
    return GetGoal(db, athlete, event);
}

std::vector<Goal> ListAthleteGoals(Database& db, std::int64_t athlete) {
    std::vector<Goal> goals;
    std::vector<std::int64_t> keys;
    auto st = db.query("SELECT RESULT FROM RESULT WHERE ATHLETE = ? AND I_R = 'G' ORDER BY EVENT, DISTANCE, SCORE",
                       athlete);
    while (st.step()) keys.push_back(st.int64(0));
    for (const auto key : keys)
        if (auto goal = goalOfResult(db, key)) goals.push_back(std::move(*goal));
    return goals;
}

std::string bestMarkText(Database& db, std::int64_t athlete, const GoalEvent& event) {
    auto st = db.query(
        "SELECT SCORE, MARK_YD, TIMING FROM RESULT WHERE ATHLETE = ? AND I_R = 'I' AND EVENT = ? AND DISTANCE = ? "
        "AND RANK = 1 AND SCORE <> 0 ORDER BY SORT_ID",
        athlete, event.event, std::int64_t{event.distance});
    if (!st.step()) return {};
    return goalText(static_cast<Mark>(st.int64(0)), event.event, st.text(1), st.text(2));
}

std::string goalToolTip(const Goal& goal) {
    return GetLocalString(16105, "Event: ") + goal.event.name + GetLocalString(16106, " - Time: ") + goal.text;
}

}  // namespace sk
