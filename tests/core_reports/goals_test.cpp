/*
 * Checks goal marks. Each course has one goal meet, made on first use, and goal events within it
 * are reused. A second SetGoal replaces the athlete's first goal in that event. Goals are left out
 * of ranking and best marks, and a refused mark leaves the earlier goal in place.
 */
#include <gtest/gtest.h>

#include "core/domain/best_marks.h"
#include "core/domain/ranking.h"
#include "core/screens/goals.h"
#include "meet_reports_fixture.h"

namespace sk {
namespace {

class Goals : public test::MeetReportsTest {
protected:
    Goals() {
        addTeam("WHS");
        athlete = addAthlete("Ruiz", "F");
    }
    std::int64_t athlete = 0;
};

TEST_F(Goals, GoalMeetIsMadeOncePerCourse) {
    // The first call makes the outdoor goal meet; the second returns the same key, so no second
    // meet is added.
    const auto outdoor = GetGoalMeet(teamDb(), "O");
    ASSERT_TRUE(outdoor);
    EXPECT_EQ(GetGoalMeet(teamDb(), "O"), outdoor);
    const auto indoor = GetGoalMeet(teamDb(), "I");
    ASSERT_TRUE(indoor);
    EXPECT_NE(indoor, outdoor);
    EXPECT_EQ(column(teamDb(), "SELECT MNAME || '|' || START || '|' || \"END\" || '|' || MTYPE || '|' || OUT_DOOR "
                               "FROM MEET ORDER BY MEET"),
              (std::vector<std::string>{"Goals - Outdoors|1950-01-01|1950-01-01|G|O",
                                        "Goals - Indoors|1950-01-01|1950-01-01|G|I"}));
}

TEST_F(Goals, SecondGoalReplacesTheFirstAndGoalsAreNeverRankedOrBest) {
    const auto meet = GetGoalMeet(teamDb(), "O");
    // The event is given as event number, distance, and two sex codes; asking again returns the
    // same goal event.
    const auto event = goalEventFor(teamDb(), *meet, {1, 100, "M", "F"});
    ASSERT_TRUE(event);
    EXPECT_EQ(goalEventFor(teamDb(), *meet, {1, 100, "M", "F"})->key, event->key);
    EXPECT_EQ(event->name, "100m Dash");

    ASSERT_TRUE(SetGoal(teamDb(), athlete, *event, "12.9", {}));
    // Replacing the goal leaves one RESULT row. "12.5h" is stored as score 1250 with rank -1 and
    // shown as "12.50h".
    const auto goal = SetGoal(teamDb(), athlete, *event, "12.5h", {});
    ASSERT_TRUE(goal);
    EXPECT_EQ(goal->text, "12.50h");
    EXPECT_EQ(goalToolTip(*goal), "Event: 100m Dash - Time: 12.50h");
    EXPECT_EQ(column(teamDb(), "SELECT COUNT(*) || ' ' || MIN(SCORE) || ' ' || MIN(RANK) FROM RESULT"),
              std::vector<std::string>{"1 1250 -1"});

    // Reranking leaves the goal's rank at -1.
    ASSERT_TRUE(ReRankAll(teamDb()));
    EXPECT_EQ(column(teamDb(), "SELECT RANK FROM RESULT"), std::vector<std::string>{"-1"});
    // A goal is never found as a best mark.
    EXPECT_FALSE(GetBest(teamDb(), athlete, 100, 1, "M", "", {}).found());
    EXPECT_EQ(bestMarkText(teamDb(), athlete, *event), "");

    const auto goals = ListAthleteGoals(teamDb(), athlete);
    ASSERT_EQ(goals.size(), 1u);
    EXPECT_EQ(goals[0].event.key, event->key);
    // Goal events are listed by the athlete's sex, so "F" finds one and "M" none.
    ASSERT_EQ(ListGoalEvents(teamDb(), *meet, "F").size(), 1u);
    EXPECT_TRUE(ListGoalEvents(teamDb(), *meet, "M").empty());
}

TEST_F(Goals, RefusedMarkLeavesTheGoal) {
    const auto meet = GetGoalMeet(teamDb(), "O");
    const auto jump = goalEventFor(teamDb(), *meet, {11, 0, "M", "F"});
    ASSERT_TRUE(jump);
    ASSERT_TRUE(SetGoal(teamDb(), athlete, *jump, "5.25", {}));
    test::ScriptedUi ui;
    // An unreadable mark is refused with a message.
    EXPECT_FALSE(SetGoal(teamDb(), athlete, *jump, "abc", {}));
    EXPECT_FALSE(ui.messages().empty());
    // The earlier goal of 5.25 stays and is shown with its unit as "5.25m".
    EXPECT_EQ(GetGoal(teamDb(), athlete, *jump)->text, "5.25m");
}

}  // namespace
}  // namespace sk
