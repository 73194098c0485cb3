/*
 * Checks the high-point report. Points come either from a place table or from points stored on
 * results in hundredths. The tests also cover relay points shared with the runners, top-N cut-offs
 * that keep ties, the empty-report message, and saving the place table in the OPTIONS row. The
 * fixture gives one team, one meet and one 100 m event. scored adds an athlete with a single
 * result there, and rows reads the report's names and points best first.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "core/domain/relay_legs.h"
#include "core/reports/high_point_report.h"
#include "meet_reports_fixture.h"

namespace sk {
namespace {

using namespace std::chrono;
using reports::HighPointChoice;
using reports::RelayPoints;

constexpr Date kToday = 2026y / December / 13d;

class HighPointReport : public test::MeetReportsTest {
protected:
    HighPointReport() {
        team = addTeam("WHS", "Westside");
        meet = addMeet("County Champs");
        hundred = addMeetEvent(meet, 1, 100);
    }

    std::int64_t scored(const std::string& last, int place, std::int64_t points, bool inactive = false) {
        const auto athlete = addAthlete(last, "M", team, inactive);
        addResult({.meet = meet, .athlete = athlete, .team = team, .meetEvent = hundred, .place = place,
                   .points = points});
        return athlete;
    }

    // NAME and POINTS of the report rows, best first.
    std::vector<std::pair<std::string, double>> rows() {
        std::vector<std::pair<std::string, double>> out;
        auto st = reportDb().query("SELECT LAST, POINTS FROM RMEETI ORDER BY POINTS DESC, LAST");
        while (st.step()) out.emplace_back(st.text(0), st.real(1));
        return out;
    }

    std::optional<reports::RunChoice> run(const HighPointChoice& choice) {
        return reports::PrepareHighPointReport(teamDb(), reportDb(), choice, options(), kToday);
    }

    std::int64_t team = 0, meet = 0, hundred = 0;
};

// Scoring places are the entries before the first zero. {10,8,6,0,4} gives 3 because the fourth is
// 0, and an all-zero table gives 0. A full table gives 10, and a leading zero gives 0 even with
// points after it.
TEST(HighPointPlaces, ScoringPlacesEndAtTheFirstZero) {
    const std::pair<std::array<int, 10>, int> cases[] = {
        {{10, 8, 6, 0, 4}, 3}, {{}, 0}, {{5, 4, 3, 2, 1, 1, 1, 1, 1, 1}, 10}, {{0, 8, 6}, 0}};
    for (const auto& [points, places] : cases) EXPECT_EQ(reports::GetLastPlace(points), places);
}

TEST_F(HighPointReport, PlacePointsScoreOnlyTheLeadingPlaces) {
    // Stored points are zero here, so all points come from the place table.
    for (int place = 1; place <= 5; ++place) scored("P" + std::to_string(place), place, 0);
    HighPointChoice choice;
    // The second member turns on scoring by place.
    choice.places = {{10, 8, 6, 0, 4}, true};
    ASSERT_TRUE(run(choice));
    const std::vector<std::pair<std::string, double>> expected{{"P1", 10}, {"P2", 8}, {"P3", 6}};
    // Places 1 to 3 score 10, 8 and 6. Place 4's zero ends the scoring places, so place 5 gets
    // nothing despite its 4 in the table.
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(column(reportDb(), "SELECT Title FROM RPTWINSK"),
              std::vector<std::string>{"High Point Report based on Place"});
}

TEST_F(HighPointReport, StoredPointsInHundredthsLeavingOutSubEventsAndInactiveAthletes) {
    // Stored points are hundredths: 1000 reports as 10.
    scored("Stored", 1, 1000);
    // Inactive athletes are left out unless asked for.
    scored("Resting", 1, 500, true);
    // A decathlon total with its 100 m scored inside it: only the total counts.
    const auto athlete = addAthlete("Multi", "M", team);
    const auto deca = addMeetEvent(meet, 23, 0);
    const auto total = addResult({.meet = meet, .athlete = athlete, .team = team, .meetEvent = deca, .event = 23,
                                  .distance = 0, .score = -700000, .points = 800});
    teamDb().exec("UPDATE RESULT SET MultiResultID = RESULT WHERE RESULT = ?", total);
    // The sub-event's 90000 is not counted. Only the total's 800 counts, reported as 8.
    addResult({.meet = meet, .athlete = athlete, .team = team, .meetEvent = addMeetEvent(meet, 1, 100, "M", "I", deca, "1"),
               .points = 90000, .multiResult = total});

    HighPointChoice choice;
    ASSERT_TRUE(run(choice));
    const std::vector<std::pair<std::string, double>> expected{{"Stored", 10}, {"Multi", 8}};
    EXPECT_EQ(rows(), expected);
    // The SortBy code records the choice made; it changes below once a team is chosen.
    EXPECT_EQ(column(reportDb(), "SELECT SortBy FROM RPTWINSK"), std::vector<std::string>{"NSM   "});

    choice.selection.includeInactive = true;
    choice.selection.team = team;
    ASSERT_TRUE(run(choice));
    // Including inactive athletes brings Resting back as a third row.
    EXPECT_EQ(rows().size(), 3u);
    EXPECT_EQ(column(reportDb(), "SELECT SortBy FROM RPTWINSK"), std::vector<std::string>{"NTM   "});
    // The chosen team's row appears in the report database's TEAM table.
    EXPECT_EQ(column(reportDb(), "SELECT TCode FROM TEAM"), std::vector<std::string>{"WHS"});
}

TEST_F(HighPointReport, RelayPointsGoToEachRunnerAQuarterOrInFull) {
    const auto scorer = scored("Individual", 1, 1000);
    const auto runners = std::vector{scorer, addAthlete("R2", "M", team), addAthlete("R3", "M", team),
                                     addAthlete("R4", "M", team)};
    teamDb().exec("INSERT INTO RELAY (MEET, TEAM, LETTER, SEX, EVENT, DISTANCE) VALUES (?, ?, 'A', 'M', 19, 400)",
                  meet, team);
    const auto relay = teamDb().lastInsertId();
    // relayLegField gives the RELAY column for each leg; the individual scorer runs leg 1.
    for (int leg = 1; leg <= 4; ++leg)
        teamDb().exec("UPDATE RELAY SET " + relayLegField(leg) + " = ? WHERE RELAY = ?", runners[leg - 1], relay);
    addResult({.meet = meet, .athlete = relay, .team = team, .meetEvent = addMeetEvent(meet, 19, 400, "M", "R"),
               .event = 19, .distance = 400, .kind = "R", .place = 1, .points = 2000});

    // The relay's 2000 is 20 points. A quarter gives each runner 5, so the individual scorer has
    // 10 + 5 = 15; in full each runner gets 20, giving 30. With None the relay is ignored.
    const std::pair<RelayPoints, std::vector<std::pair<std::string, double>>> cases[] = {
        {RelayPoints::None, {{"Individual", 10}}},
        {RelayPoints::Quarter, {{"Individual", 15}, {"R2", 5}, {"R3", 5}, {"R4", 5}}},
        {RelayPoints::Full, {{"Individual", 30}, {"R2", 20}, {"R3", 20}, {"R4", 20}}},
    };
    for (const auto& [relayPoints, expected] : cases) {
        HighPointChoice choice;
        choice.relay = relayPoints;
        ASSERT_TRUE(run(choice));
        EXPECT_EQ(rows(), expected) << static_cast<int>(relayPoints);
    }
}

TEST_F(HighPointReport, TopNKeepsTiesOnTheLastPlace) {
    int n = 0;
    for (const int points : {30, 25, 20, 18, 15, 15, 12}) scored("A" + std::to_string(++n), 1, points * 100);
    HighPointChoice choice;
    choice.topN = 5;
    ASSERT_TRUE(run(choice));
    // Fifth place is 15 points, shared by two athletes, so both are kept and top 5 gives 6 rows.
    EXPECT_EQ(rows().size(), 6u);
    EXPECT_EQ(rows().back().second, 15);
    choice.topN = 7;
    ASSERT_TRUE(run(choice));
    EXPECT_EQ(rows().size(), 7u);
}

TEST_F(HighPointReport, NobodyScoredIsToldAndNothingRuns) {
    scored("Nothing", 1, 0);
    test::ScriptedUi ui;
    // With every score at zero the run yields nothing and the user is told.
    EXPECT_FALSE(run({}));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"No data for this report."});
}

TEST_F(HighPointReport, PlaceTableIsReadAndSavedInTheOptionsRow) {
    // Eight places are saved; the stored table is padded with zeros to ten.
    ASSERT_TRUE(reports::SaveStoredPoints(teamDb(), {{10, 8, 6, 5, 4, 3, 2, 1}, true}));
    const auto stored = reports::GetStoredPoints(teamDb());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->points, (std::array<int, 10>{10, 8, 6, 5, 4, 3, 2, 1, 0, 0}));
    EXPECT_TRUE(stored->byPlace);

    // Without the Place10 column both reading and saving fail, each with its own message prefix.
    teamDb().exec("ALTER TABLE OPTIONS DROP COLUMN Place10");
    test::ScriptedUi ui;
    EXPECT_FALSE(reports::GetStoredPoints(teamDb()));
    EXPECT_FALSE(reports::SaveStoredPoints(teamDb(), {}));
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_TRUE(ui.messages()[0].starts_with("Could not restore Points for Places: "));
    EXPECT_TRUE(ui.messages()[1].starts_with("Could not save Points for Places: "));
}

}  // namespace
}  // namespace sk
