#include <gtest/gtest.h>

#include "core/domain/relay_legs.h"
#include "core/domain/splits.h"
#include "meet_fixture.h"
#include "support/scripted_ui.h"

namespace sk {
namespace {

// A 4x100 m relay result (key `relayResult`) of team 1 in meet 1, run by athletes 1 to 4.
class Splits : public test::MeetTest {
protected:
    Splits() {
        db().exec("INSERT INTO TEAM (Team, TCode) VALUES (1, 'WHS')");
        db().exec("INSERT INTO ATHLETE (Athlete, Team, First, Last) VALUES (1, 1, 'Ana', 'Ruiz'), "
                  "(2, 1, 'Ben', 'Okafor'), (3, 1, 'Cy', 'Lund'), (4, 1, 'Di', 'Moss')");
        db().exec("INSERT INTO RELAY (RELAY, MEET, TEAM, LETTER, SEX, LO_HI, " + relayLegField(1) + ", " +
                  relayLegField(2) + ", " + relayLegField(3) + ", " + relayLegField(4) +
                  ") VALUES (7, 1, 1, 'A', 'M', 99, 1, 2, 3, 4)");
        relayEvent = addMeetEvent({.event = 19, .distance = 400, .kind = "R"});
        relayResult = addResult({.athlete = 7, .kind = "R", .event = 19, .distance = 400, .score = 4400,
                                 .meetEvent = relayEvent});
    }
    // The relay-leg rows: athlete, distance, score, sort key, event, meet event, team, rank.
    std::vector<std::string> legRows() {
        std::vector<std::string> rows;
        auto st = db().query("SELECT ATHLETE || ' ' || DISTANCE || ' ' || SCORE || ' ' || SORT_ID || ' ' || EVENT || "
                             "' ' || MTEVENT || ' ' || TEAM || ' ' || RANK FROM RESULT WHERE I_R = 'N' "
                             "ORDER BY RESULT");
        while (st.step()) rows.push_back(st.text(0));
        return rows;
    }
    std::int64_t relayEvent = 0, relayResult = 0;
    test::ScriptedUi ui;
};

TEST_F(Splits, SavingReplacesEveryEarlierSplitKeepingEachUnderItsIndex) {
    ASSERT_TRUE(SaveSplits(db(), relayResult, {1100, 2200, 3300, 4400, 5500}));
    ASSERT_TRUE(SaveSplits(db(), relayResult, {1100, 0, 3300}));
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM SPLITS"), 2);
    EXPECT_EQ(LoadSplits(db(), relayResult), (std::vector<Mark>{1100, 0, 3300}));
    EXPECT_EQ(lapTimes({1100, 2250, 0, 4400}), (std::vector<Mark>{1100, 1150, 0, 0}));

    SplitSheet sheet(db(), addResult({.athlete = 1}));  // a result without splits still shows two rows
    EXPECT_EQ(sheet.splits(), (std::vector<Mark>{0, 0}));
}

TEST_F(Splits, TheNumberOfSplitsIsAtLeastTwoAndLoweringItAsks) {
    ASSERT_TRUE(SaveSplits(db(), relayResult, {100, 200, 300, 400, 500, 600, 700, 800}));
    SplitSheet sheet(db(), relayResult);
    EXPECT_FALSE(sheet.SetSplitCount(1));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Number of Splits must be at least 2."});

    ui.clear();
    const std::string question =
        "Warning.  You have chosen to lower the number of splits.\r\nThis action is not reversible and will result "
        "in lose of\r\nany splits above the new number.\r\nAre you sure you want to decrease the number of splits ?";
    ui.answer(question, Answer::No).answer(question, Answer::Yes);
    EXPECT_FALSE(sheet.SetSplitCount(4));
    EXPECT_EQ(sheet.count(), 8);
    ASSERT_TRUE(sheet.SetSplitCount(4));
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{question, question}));
    EXPECT_TRUE(sheet.SetSplitCount(6));  // raising asks nothing
    ASSERT_TRUE(sheet.SaveSplits());
    EXPECT_EQ(LoadSplits(db(), relayResult), (std::vector<Mark>{100, 200, 300, 400}));
}

TEST_F(Splits, ARunnersLegIsSavedOnceAndRankedAmongTheirRelayLegs) {
    const auto individual = addResult({.athlete = 2, .score = 1180, .rank = 1});
    ASSERT_TRUE(SaveSplits(db(), relayResult, {1150, 2270, 3400, 4400}));
    SplitSheet sheet(db(), relayResult);
    EXPECT_FALSE(sheet.SaveRelayLeg(2));
    sheet.setLegDistance(2, 100);
    sheet.setSplit(3, 0);
    EXPECT_FALSE(sheet.SaveRelayLeg(3));
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"You must enter a distance for the split.",
                                                       "No time for that split so can't save it."}));
    EXPECT_EQ(sheet.legStatus(2), "Not Saved");

    ui.clear();
    ui.answer("Save Ben Okafor Run as a Relay Leg ?", Answer::Yes);
    ASSERT_TRUE(sheet.SaveRelayLeg(2));
    EXPECT_EQ(legRows(), std::vector<std::string>{"2 100 1120 1120 19 " + std::to_string(relayEvent) + " 1 1"});
    EXPECT_EQ(sheet.legStatus(2), "Saved");

    // A faster split the second time updates the one row.
    sheet.setSplit(2, 2200);
    ui.answer("Update Ben Okafor Run as a Relay Leg ?", Answer::Yes);
    ASSERT_TRUE(sheet.SaveRelayLeg(2));
    EXPECT_EQ(legRows(), std::vector<std::string>{"2 100 1050 1050 19 " + std::to_string(relayEvent) + " 1 1"});
    EXPECT_TRUE(ui.scriptDone());
    EXPECT_EQ(rankOf(individual), 1);  // a relay leg never ranks with the runner's own races

    // A reopened sheet knows the leg was saved; No saves nothing.
    SplitSheet reopened(db(), relayResult);
    EXPECT_TRUE(reopened.legSaved(2));
    EXPECT_EQ(reopened.legDistance(2), 100);
    ui.answer("Update Ben Okafor Run as a Relay Leg ?", Answer::No);
    reopened.setSplit(2, 2000);
    EXPECT_FALSE(reopened.SaveRelayLeg(2));
    EXPECT_EQ(legRows().front(), "2 100 1050 1050 19 " + std::to_string(relayEvent) + " 1 1");
}

TEST_F(Splits, ClosingAsksAboutChangedLegsThenAboutUnsavedSplits) {
    ASSERT_TRUE(SaveSplits(db(), relayResult, {1150, 2270, 3400, 4400}));
    SplitSheet sheet(db(), relayResult);
    EXPECT_TRUE(sheet.MayClose());  // nothing changed
    EXPECT_TRUE(ui.messages().empty());

    sheet.setLegDistance(1, 100);
    ui.answer("Run as a Relay Leg ?", Answer::Yes);
    ASSERT_TRUE(sheet.SaveRelayLeg(1));
    sheet.setSplit(1, 1140);
    const std::string legs =
        "You have changed times for previously saved legs.\r\nIf you want to update those relay legs you must save "
        "them each individually.\r\nIf you exit now, those legs will not get updated.\r\nDo you want to return to "
        "the Splits Form so you can save these legs ?";
    const std::string splits = "Do you want to save the changes you made to the Split times ?";
    ui.clear();
    ui.answer(legs, Answer::Yes);
    EXPECT_FALSE(sheet.MayClose());
    ui.answer(legs, Answer::No).answer(splits, Answer::Cancel);
    EXPECT_FALSE(sheet.MayClose());
    ui.answer(legs, Answer::No).answer(splits, Answer::Yes);
    EXPECT_TRUE(sheet.MayClose());
    EXPECT_EQ(ui.shown().back().title, "Save Split Changes ?");
    EXPECT_EQ(LoadSplits(db(), relayResult), (std::vector<Mark>{1140, 2270, 3400, 4400}));
    EXPECT_TRUE(ui.scriptDone());
}

}  // namespace
}  // namespace sk
