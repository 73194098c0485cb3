#include <gtest/gtest.h>

#include "core/domain/ranking.h"
#include "core/domain/results_entry.h"
#include "meet_fixture.h"
#include "support/scripted_ui.h"

namespace sk {
namespace {

using test::MeetEventRow;

class ResultsEntry : public test::MeetTest {
protected:
    // Reads `text` as typed for the meet event and stores it for `athlete`.
    bool store(std::int64_t meetEvent, std::int64_t athlete, std::string_view text, std::int64_t meet = 1) {
        auto st = db().query("SELECT EVENT, DISTANCE, EVENT_YM FROM MTEVENT WHERE MTEVENT = ?", meetEvent);
        EXPECT_TRUE(st.step());
        const auto mark = ParseMark(text, st.integer(0), st.integer(1), st.text(2));
        EXPECT_TRUE(mark.has_value()) << text;
        return mark && UpdateResultScore(db(), target(meetEvent, athlete, meet), *mark, adjustments);
    }
    static ResultTarget target(std::int64_t meetEvent, std::int64_t athlete, std::int64_t meet = 1) {
        return {.meet = meet, .team = 1, .athlete = athlete, .meetEvent = meetEvent};
    }
    // One field of a result as text ("" for null).
    std::string field(std::int64_t meetEvent, std::int64_t athlete, const std::string& column, std::int64_t meet = 1) {
        const auto key = findResult(db(), target(meetEvent, athlete, meet));
        EXPECT_TRUE(key.has_value());
        auto st = db().query("SELECT COALESCE(CAST(" + column + " AS TEXT), '') FROM RESULT WHERE RESULT = ?",
                             key.value_or(0));
        return st.step() ? st.text(0) : "<no row>";
    }

    HandTimingAdjustments adjustments{.FATUnder200 = 24, .FATOver200 = 14, .FATOver400 = 7};
    test::ScriptedUi ui;
};

TEST_F(ResultsEntry, NewResultsTakeTheirMeetEventsIdentityAndComparisonKey) {
    const auto dash = addMeetEvent({.event = 1, .distance = 100, .note = "Indoor"});
    const auto quarter = addMeetEvent({.event = 1, .distance = 400});
    const auto mile = addMeetEvent({.event = 3, .distance = 10, .unit = "E"});
    const auto longJump = addMeetEvent({.event = 11, .distance = 0});

    ASSERT_TRUE(store(dash, 1, "10.8h"));
    EXPECT_EQ(field(dash, 1, "SCORE") + " " + field(dash, 1, "SORT_ID") + " " + field(dash, 1, "TIMING"), "1080 1104 H");
    EXPECT_EQ(field(dash, 1, "EV_SPEC") + " " + field(dash, 1, "MARK_YD") + " " + field(dash, 1, "EVENT") + " " +
                  field(dash, 1, "DISTANCE") + " " + field(dash, 1, "F_P") + " " + field(dash, 1, "I_R"),
              "Indoor M 1 100 F I");
    EXPECT_EQ(field(dash, 1, "WIND"), "NWI");
    EXPECT_EQ(field(dash, 1, "RANK"), "1");

    ASSERT_TRUE(store(quarter, 1, "52.10"));
    EXPECT_EQ(field(quarter, 1, "WIND"), "");

    ASSERT_TRUE(store(mile, 1, "4:30.2h"));
    EXPECT_EQ(field(mile, 1, "SCORE") + " " + field(mile, 1, "SORT_ID"), "27020 27027");
    EXPECT_EQ(field(mile, 1, "WIND"), "");

    ASSERT_TRUE(store(longJump, 1, "X20-01E"));
    EXPECT_EQ(field(longJump, 1, "SCORE") + " " + field(longJump, 1, "SORT_ID") + " " + field(longJump, 1, "MARK_YD"),
              "-24100 -6121 E");
    EXPECT_EQ(field(longJump, 1, "EX") + " " + field(longJump, 1, "WIND"), "X NWI");
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ResultsEntry, MarksFromOutsideAreStoredWithTheSignOfTheirKind) {
    const auto longJump = addMeetEvent({.event = 11, .distance = 0});
    const auto decathlon = addMeetEvent({.event = 23, .distance = 0});
    ParsedMark imported;
    imported.mark = 610;
    imported.unit = "M";
    ASSERT_TRUE(UpdateResultScore(db(), target(longJump, 1), imported, adjustments));
    EXPECT_EQ(field(longJump, 1, "SCORE") + " " + field(longJump, 1, "SORT_ID"), "-610 -6100");

    ASSERT_TRUE(store(decathlon, 1, "7000"));
    ASSERT_TRUE(store(decathlon, 1, "7100"));
    EXPECT_EQ(field(decathlon, 1, "SCORE") + " " + field(decathlon, 1, "SORT_ID"), "-710000 -710000");
}

TEST_F(ResultsEntry, SpecialResultsAndTheirRetyping) {
    const auto dash = addMeetEvent({.event = 1, .distance = 100});
    ASSERT_TRUE(UpdateResultDQ(db(), target(dash, 1), special::Disqualified));
    EXPECT_EQ(field(dash, 1, "SCORE") + " " + field(dash, 1, "NT") + " " + field(dash, 1, "RANK") + " " +
                  field(dash, 1, "SORT_ID"),
              "0 1 9999 0");

    ASSERT_TRUE(store(dash, 1, "11.02"));
    EXPECT_EQ(field(dash, 1, "NT") + " " + field(dash, 1, "SCORE") + " " + field(dash, 1, "RANK"), "0 1102 1");

    // A disqualification of the best race moves the athlete's other races up.
    const auto otherMeetDash = addMeetEvent({.meet = 2, .event = 1, .distance = 100});
    ASSERT_TRUE(store(otherMeetDash, 1, "11.50", 2));
    EXPECT_EQ(field(otherMeetDash, 1, "RANK", 2), "2");
    ASSERT_TRUE(UpdateResultDQ(db(), target(dash, 1), special::Disqualified));
    EXPECT_EQ(field(dash, 1, "SCORE") + " " + field(dash, 1, "RANK"), "0 9999");
    EXPECT_EQ(field(otherMeetDash, 1, "RANK", 2), "1");

    ASSERT_TRUE(store(otherMeetDash, 1, "DNF", 2));
    EXPECT_EQ(field(otherMeetDash, 1, "NT", 2) + " " + field(otherMeetDash, 1, "SCORE", 2) + " " +
                  field(otherMeetDash, 1, "RANK", 2),
              "5 0 9999");
}

TEST_F(ResultsEntry, SubEventsNeedTheirCombinedEventResultFirst) {
    const auto decathlon = addMeetEvent({.event = 23, .distance = 0});
    const auto dash = addMeetEvent({.event = 1, .distance = 100, .multiEventId = decathlon, .letter = "1"});

    EXPECT_FALSE(store(dash, 1, "11.20"));
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"You must enter the result for the Multi Event that this Sub-Event is tied to."});
    EXPECT_FALSE(findResult(db(), target(dash, 1)));

    ASSERT_TRUE(store(decathlon, 1, "7000"));
    const auto total = findResult(db(), target(decathlon, 1));
    EXPECT_EQ(field(decathlon, 1, "MultiResultID"), std::to_string(total.value_or(0)));
    ASSERT_TRUE(store(dash, 1, "11.20"));
    EXPECT_EQ(field(dash, 1, "MultiResultID"), std::to_string(total.value_or(0)));
}

TEST_F(ResultsEntry, RefusalsChangeNothing) {
    const auto dash = addMeetEvent({.event = 1, .distance = 100});
    const auto quarter = addMeetEvent({.event = 1, .distance = 400});
    auto noTeam = target(dash, 1);
    noTeam.team = 0;
    const auto mark = ParseMark("11.0", 1, 100, "M");
    ASSERT_TRUE(mark);
    EXPECT_FALSE(UpdateResultScore(db(), noTeam, *mark, adjustments));
    EXPECT_FALSE(UpdateResultDQ(db(), {.meet = 1, .team = 1, .athlete = 1, .meetEvent = 999}, special::Disqualified));
    EXPECT_FALSE(UpdateResultPlace(db(), target(dash, 1), 3));
    EXPECT_FALSE(UpdateResultPoints(db(), target(dash, 1), 500));
    EXPECT_EQ(UpdateResultWind(db(), target(dash, 1), "1.5"), std::nullopt);
    EXPECT_EQ(UpdateResultWind(db(), target(quarter, 1), "1.5"), std::nullopt);
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"Can't add result", "Can't add result",
                                        "You must enter a result before assigning a place.",
                                        "You must enter a result before assigning points.",
                                        "You must enter a result before assigning Wind.",
                                        "Wind readings can only be entered for running and hurdle events\r\n"
                                        "of 200 meters or less and for the long jump and triple jump."}));
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM RESULT"), 0);
}

TEST_F(ResultsEntry, PlacePointsAndWindGoToTheExistingResult) {
    const auto dash = addMeetEvent({.event = 1, .distance = 100});
    ASSERT_TRUE(store(dash, 1, "11.0"));
    ASSERT_TRUE(UpdateResultPlace(db(), target(dash, 1), 3));
    ASSERT_TRUE(UpdateResultPoints(db(), target(dash, 1), 650));
    EXPECT_EQ(UpdateResultWind(db(), target(dash, 1), "15"), "+1.5");
    EXPECT_EQ(UpdateResultWind(db(), target(dash, 1), ""), "");
    EXPECT_EQ(field(dash, 1, "PLACE") + " " + field(dash, 1, "POINTS") + " " + field(dash, 1, "WIND"), "3 650 +1.5");
}

TEST_F(ResultsEntry, GoalsStayOutOfTheRanking) {
    const auto dash = addMeetEvent({.event = 1, .distance = 100});
    const auto mark = ParseMark("10.5", 1, 100, "M");
    ASSERT_TRUE(mark);
    auto goal = target(dash, 1);
    goal.kind = "G";
    ASSERT_TRUE(UpdateResultScore(db(), goal, *mark, adjustments));
    ASSERT_TRUE(store(dash, 1, "11.0"));
    const auto goalKey = findResult(db(), goal);
    ASSERT_TRUE(goalKey);
    EXPECT_EQ(db().scalarInt("SELECT RANK * 100000 + TRANK FROM RESULT WHERE RESULT = ?", *goalKey),
              kGoalRank * 100000 + kGoalRank);
    EXPECT_EQ(field(dash, 1, "RANK"), "1");
}

// A race keeps the unit of its meet event: a time typed with the other unit's letter is refused,
// a mark that names the other unit is stored in the event's, and a result filed under the other
// unit moves back when stored again, leaving its old group ranked.
TEST_F(ResultsEntry, RacesKeepTheUnitOfTheirMeetEvent) {
    const auto metric = addMeetEvent({.event = 1, .distance = 100});
    const auto yards = addMeetEvent({.meet = 2, .event = 1, .distance = 100, .unit = "E"});

    EXPECT_FALSE(EnterTypedResult(db(), target(metric, 2), "10.30E", adjustments));
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"A time is kept in the unit of its race: type it without a unit letter."});
    EXPECT_FALSE(findResult(db(), target(metric, 2)));

    ASSERT_TRUE(store(yards, 1, "10.9", 2));
    ParsedMark namedYards;
    namedYards.mark = 1050;
    namedYards.unit = "E";
    namedYards.timing = "A";
    ASSERT_TRUE(UpdateResultScore(db(), target(metric, 1), namedYards, adjustments));
    EXPECT_EQ(field(metric, 1, "MARK_YD") + field(metric, 1, "RANK"), "M1");
    EXPECT_EQ(field(yards, 1, "RANK", 2), "1");

    ASSERT_TRUE(store(yards, 3, "11.5", 2));
    addResult({.athlete = 3, .unit = "E", .score = 1100, .meetEvent = metric, .rank = 1});
    ASSERT_TRUE(AddRank(db(), false));
    ASSERT_EQ(field(yards, 3, "RANK", 2), "2");
    ASSERT_TRUE(store(metric, 3, "11.2"));
    EXPECT_EQ(field(metric, 3, "MARK_YD") + field(metric, 3, "RANK"), "M1");
    EXPECT_EQ(field(yards, 3, "RANK", 2), "1");
    EXPECT_EQ(ranks(), expectedRanks());
}

// A blank unit flag is metric for ranks as for keys: a race stored without a flag ranks with the
// metric results of its athlete, not in a group of its own.
TEST_F(ResultsEntry, ABlankUnitRanksAsMetric) {
    const auto blank = addMeetEvent({.event = 1, .distance = 100, .unit = ""});
    const auto metric = addMeetEvent({.meet = 2, .event = 1, .distance = 100});
    const auto older = addResult({.athlete = 1, .unit = "", .score = 1100, .meetEvent = blank});
    ASSERT_TRUE(store(metric, 1, "10.9", 2));
    EXPECT_EQ(rankOf(older), 2);
    ASSERT_TRUE(AddRank(db(), false));
    EXPECT_EQ(rankOf(older), 2);
    EXPECT_EQ(field(metric, 1, "RANK", 2), "1");
}

}  // namespace
}  // namespace sk
