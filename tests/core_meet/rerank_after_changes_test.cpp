#include <gtest/gtest.h>

#include "core/app/options.h"
#include "core/app/preferences.h"
#include "core/app/repair_database.h"
#include "core/domain/marks.h"
#include "core/domain/merge.h"
#include "core/domain/meet_event_rules.h"
#include "core/domain/ranking.h"
#include "core/schema/create_tables.h"
#include "meet_fixture.h"
#include "support/scripted_ui.h"

namespace sk {
namespace {

// Changes to the whole database end with every rank as a ranking from scratch gives it.
class RerankAfterChanges : public test::MeetTest {
protected:
    RerankAfterChanges() {
        db().exec("INSERT INTO TEAM (Team, TCode) VALUES (1, 'WHS')");
        db().exec("INSERT INTO ATHLETE (Athlete, Team, Last) VALUES (1, 1, 'Ruiz'), (2, 1, 'Okafor')");
        db().exec("INSERT INTO MEET (MEET, MNAME, START, AGEGROUPS) VALUES (1, 'Spring', '2024-04-01', 'A')");
        GetOptions(db());
        db().exec("UPDATE OPTIONS SET DashDistance = 200, AgeGrouping = 'O', Citizen = 'USA'");
        GetOptions(db());
    }
    test::ScriptedUi ui;
};

TEST_F(RerankAfterChanges, Repair) {
    addResult({.athlete = 1, .score = 1100, .rank = 1});
    addResult({.athlete = 1, .score = 1050, .meet = 2, .rank = 1});
    addResult({.athlete = 2, .event = 11, .distance = 0, .score = -600, .sortId = -6000, .rank = 4});
    addResult({.athlete = 2, .score = 0, .sortId = 0, .nt = special::Scratched, .rank = 1});
    ASSERT_NE(ranks(), expectedRanks());
    ASSERT_TRUE(RepairDB(true, [](const std::filesystem::path&) { return std::uintmax_t{1} << 40; }));
    EXPECT_EQ(ranks(), expectedRanks());
}

TEST_F(RerankAfterChanges, DashDistance) {
    // Two 300 m races stored when the dash distance was still 200: a Dash and a Run.
    const auto dash = addResult({.athlete = 1, .event = 1, .distance = 300, .score = 3900, .rank = 1});
    const auto run = addResult({.athlete = 1, .event = 2, .distance = 300, .score = 3800, .rank = 1});
    Options edited = options();
    edited.dashDistance = 400;
    ui.answer("Are you sure you want to change your Max Dash Distance ?", Answer::Yes);
    ASSERT_TRUE(SaveOptions(db(), edited).resultsRewritten);
    EXPECT_EQ(ranks(), expectedRanks());
    EXPECT_EQ(rankOf(dash), 2);
    EXPECT_EQ(rankOf(run), 1);
}

TEST_F(RerankAfterChanges, HandTimingAdjustments) {
    const auto hand = addResult({.athlete = 1, .score = 1090, .sortId = 1114, .rank = 2});
    const auto automatic = addResult({.athlete = 1, .score = 1100, .rank = 1});
    db().exec("UPDATE RESULT SET TIMING = 'H' WHERE RESULT = ?", hand);
    Options edited = options();
    edited.fatUnder200 = 5;
    ui.answer("Recalculate converted times on all hand-timed results ?", Answer::Yes);
    ASSERT_TRUE(SaveOptions(db(), edited).resultsRewritten);
    EXPECT_EQ(ranks(), expectedRanks());
    EXPECT_EQ(rankOf(hand), 1);
    EXPECT_EQ(rankOf(automatic), 2);
}

TEST_F(RerankAfterChanges, MergedAthletesAndTeams) {
    ASSERT_TRUE(CreateMissingTables(db()));  // a team merge moves coaches too
    db().exec("INSERT INTO TEAM (Team, TCode) VALUES (2, 'WHS2')");
    const auto kept = addResult({.athlete = 1, .score = 1100, .rank = 1});
    const auto merged = addResult({.athlete = 2, .score = 1050, .meet = 2, .rank = 1});
    const auto keptRelay = addResult({.athlete = 50, .kind = "R", .event = 19, .distance = 400, .score = 4500,
                                      .team = 1, .rank = 1});
    const auto mergedRelay = addResult({.athlete = 51, .kind = "R", .event = 19, .distance = 400, .score = 4400,
                                        .team = 2, .meet = 2, .rank = 1});
    ASSERT_TRUE(MergeAthlete(db(), 2, 1));
    ASSERT_TRUE(MergeTeam(db(), 2, 1));
    EXPECT_EQ(ranks(), expectedRanks());
    EXPECT_EQ(std::vector({rankOf(kept), rankOf(merged), rankOf(keptRelay), rankOf(mergedRelay)}),
              (std::vector<std::optional<std::int64_t>>{2, 1, 2, 1}));
}

TEST_F(RerankAfterChanges, EventNote) {
    const auto indoor = addMeetEvent({.note = "Indoor"});
    const auto outdoor = addMeetEvent({.meet = 2});
    const auto first = addResult({.athlete = 1, .note = "Indoor", .score = 1100, .meetEvent = indoor, .rank = 1});
    const auto second = addResult({.athlete = 1, .score = 1150, .meet = 2, .meetEvent = outdoor, .rank = 1});

    auto row = loadMeetEvent(db(), EventSide::Results, indoor);
    ASSERT_TRUE(row);
    row->note.clear();
    const auto outcome = SaveEvent(db(), EventSide::Results, *row, 400);
    ASSERT_TRUE(outcome.saved);
    EXPECT_TRUE(outcome.rerankNeeded);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Event Updated.  Events will now be Reranked."});
    EXPECT_TRUE(ui.showed("Reranking Individual Results..."));
    EXPECT_EQ(ranks(), expectedRanks());
    EXPECT_EQ(rankOf(first), 1);
    EXPECT_EQ(rankOf(second), 2);
}

}  // namespace
}  // namespace sk
