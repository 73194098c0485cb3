#pragma once
// Goals: the mark a coach sets an athlete per event. A goal is a RESULT row of kind "G" in the
// goal meet of its course ("Goals - Outdoors" or "Goals - Indoors", dated 01/01/1950, meet type
// "G", made on first use), against one of the goal meet's events (one per event, distance and
// sex). Goals carry the rank -1: rankings and best-mark look-ups never see them.
//
//   const auto meet = GetGoalMeet(db, "O");
//   const auto event = goalEventFor(db, *meet, {1, 100, "M", "M"});
//   SetGoal(db, athlete, *event, "10.9", options().handTiming());

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/domain/marks.h"

namespace sk {

class Database;

// The goal meet of a course ("O" outdoor, "I" indoor): found, or made when there is none.
// "Problem getting Goal Meet" and nothing when it can neither be found nor made.
std::optional<std::int64_t> GetGoalMeet(Database& db, std::string_view course);

// What a goal is set for.
struct GoalEventKey {
    int event = 0;
    long distance = 0;
    std::string unit = "M";  // EVENT_YM of a race: the unit of its distance
    std::string sex = "M";
};

// One of the goal meet's events.
struct GoalEvent {
    std::int64_t key = 0;  // MTEVENT
    int event = 0;
    long distance = 0;
    std::string unit, sex;
    std::string name;  // "100m Dash", "Long Jump"
};

// The goal meet's individual events of one sex, by event and distance.
std::vector<GoalEvent> ListGoalEvents(Database& db, std::int64_t goalMeet, std::string_view sex);

// The goal meet's event for `key`, added with the next event number when it has none.
std::optional<GoalEvent> goalEventFor(Database& db, std::int64_t goalMeet, const GoalEventKey& key);

// A goal as it is shown.
struct Goal {
    std::int64_t result = 0;
    GoalEvent event;
    Mark mark = 0;
    std::string unit, timing;
    std::string text;  // the mark as a result prints, a hand time ending in "h"
};

std::optional<Goal> GetGoal(Database& db, std::int64_t athlete, const GoalEvent& event);

// Reads `text` as a result mark of the goal event and stores it as the athlete's one goal there
// (made when missing, replaced otherwise). A text the mark reader refuses changes nothing (its
// message is shown); so does an athlete who is not on file.
std::optional<Goal> SetGoal(Database& db, std::int64_t athlete, const GoalEvent& event, std::string_view text,
                            const HandTimingAdjustments& adjustments);

// The athlete's goals in both goal meets, by event, distance and mark.
std::vector<Goal> ListAthleteGoals(Database& db, std::int64_t athlete);

// The athlete's best stored mark in the event (rank 1 of its results, any meet), as printed; empty
// when there is none.
std::string bestMarkText(Database& db, std::int64_t athlete, const GoalEvent& event);

// "Event: 100m Dash - Time: 10.90": the goals grid's tool tip.
std::string goalToolTip(const Goal& goal);

}  // namespace sk
