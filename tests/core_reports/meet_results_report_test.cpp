/*
 * Tests meet results report preparation against a two-meet team database that the fixture builds
 * for each test. Each test checks what lands in the RMEETI, RMEETR, RSPREAD and RPTWINSK report
 * tables for a report kind and choice, or what the user is told when nothing can be reported.
 * run() calls PrepareMeetResults, using the second meet when the choice names no meet. The tests
 * then read the report tables back through column() and individuals().
 */
#include <gtest/gtest.h>

#include <chrono>

#include "core/domain/relay_legs.h"
#include "core/reports/meet_results_report.h"
#include "meet_reports_fixture.h"

namespace sk {
namespace {

using namespace std::chrono;
using reports::MeetReport;
using reports::MeetResultsChoice;

// Passed as today to every preparation, so the outcome does not depend on the day the tests run.
constexpr Date kToday = 2026y / December / 13d;

// Two meets of one team: at the second, a 100 m with six runners (places 1 to 5 and one unplaced),
// a decathlon total with two sub-events, and a relay.
class MeetResultsReport : public test::MeetReportsTest {
protected:
    MeetResultsReport() {
        team = addTeam("WHS", "Westside");
        early = addMeet("Opener", "2026-03-07");
        meet = addMeet("County Champs", "2026-05-02");
        const auto earlyHundred = addMeetEvent(early, 1, 100);
        hundred = addMeetEvent(meet, 1, 100);
        const std::pair<std::string, int> runners[] = {{"Ames", 1}, {"Bell", 2}, {"Cruz", 3},
                                                       {"Diaz", 4}, {"Egan", 5}, {"Ford", 0}};
        // Marks rise by 10 from 1200, giving Ames 12.00 up to Ford 12.50. Ford's place 0 leaves
        // him unplaced, and only Bell gets rank 2.
        std::int32_t mark = 1200;
        for (const auto& [last, place] : runners) {
            athletes.push_back(addAthlete(last, "M", team));
            addResult({.meet = meet, .athlete = athletes.back(), .team = team, .meetEvent = hundred, .score = mark,
                       .place = place, .rank = last == "Bell" ? 2 : 1});
            mark += 10;
        }
        // Ames ran 12.30 and Bell 12.00 at the opener: Ames improved by 0.30, Bell slowed by 0.10.
        addResult({.meet = early, .athlete = athletes[0], .team = team, .meetEvent = earlyHundred, .score = 1230,
                   .rank = 2});
        addResult({.meet = early, .athlete = athletes[1], .team = team, .meetEvent = earlyHundred, .score = 1200});

        // Event 23 with distance 0 is the combined event. Its total's score of -650000 is what the
        // report prints as "Decathlon 6500".
        const auto deca = addMeetEvent(meet, 23, 0);
        const auto total = addResult({.meet = meet, .athlete = athletes[2], .team = team, .meetEvent = deca,
                                      .event = 23, .distance = 0, .score = -650000});
        // The total's own id is known only after its insert, so it is pointed at itself here. The
        // sub-events below then point at the same id.
        teamDb().exec("UPDATE RESULT SET MultiResultID = RESULT WHERE RESULT = ?", total);
        // Both sub-events share the decathlon's MTEV and differ only by letter; the individual
        // listing shows the total and neither of them.
        for (const auto& letter : {"1", "2"})
            addResult({.meet = meet, .athlete = athletes[2], .team = team,
                       .meetEvent = addMeetEvent(meet, 1, 100, "M", "I", deca, letter), .score = 1150,
                       .multiResult = total});

        teamDb().exec("INSERT INTO RELAY (MEET, TEAM, LETTER, SEX, EVENT, DISTANCE) VALUES (?, ?, 'A', 'M', 19, 400)",
                      meet, team);
        const auto relay = teamDb().lastInsertId();
        // Legs 1 to 4 get Ames, Bell, Cruz and Diaz; relayLegField supplies each leg's column
        // name.
        for (int leg = 1; leg <= 4; ++leg)
            teamDb().exec("UPDATE RELAY SET " + relayLegField(leg) + " = ? WHERE RELAY = ?", athletes[leg - 1], relay);
        // A relay result stores the RELAY row id in its athlete field; its 4500 prints as 45.00.
        addResult({.meet = meet, .athlete = relay, .team = team, .meetEvent = addMeetEvent(meet, 19, 400, "M", "R"),
                   .event = 19, .distance = 400, .score = 4500, .kind = "R", .place = 2});
    }

    // Returns no value when preparation refuses, as with an unknown meet or a selection nobody
    // matches.
    std::optional<reports::RunChoice> run(MeetReport report, MeetResultsChoice choice = {}) {
        if (choice.meets.empty()) choice.meets = {meet};
        return reports::PrepareMeetResults(teamDb(), reportDb(), report, choice, options(), kToday);
    }
    // Rows come in the report's SORTORDER with rowid breaking ties, so the order checked is the
    // order the report lists.
    std::vector<std::string> individuals(const std::string& columns = "LAST || ' ' || EVENT || ' ' || SCORE") {
        return column(reportDb(), "SELECT " + columns + " FROM RMEETI ORDER BY SORTORDER, rowid");
    }

    std::int64_t team = 0, early = 0, meet = 0, hundred = 0;
    std::vector<std::int64_t> athletes;
};

TEST_F(MeetResultsReport, CombinedTotalWithoutItsSubEventsAndTheImprovement) {
    ASSERT_TRUE(run(MeetReport::IndividualByEvent));
    EXPECT_EQ(individuals(), (std::vector<std::string>{"Ames Dash 12.00", "Bell Dash 12.10", "Cruz Dash 12.20",
                                                       "Diaz Dash 12.30", "Egan Dash 12.40", "Ford Dash 12.50",
                                                       "Cruz Decathlon 6500"}));
    // Only Ames and Bell ran at the opener; every other row, the decathlon total included, reads
    // First.
    EXPECT_EQ(individuals("IMPROV"),
              (std::vector<std::string>{"0.30", "-0.10", "First", "First", "First", "First", "First"}));
    EXPECT_EQ(column(reportDb(), "SELECT Title || '|' || MeetLine FROM RPTWINSK"),
              std::vector<std::string>{"Individual Meet Results Report|County Champs 02-May-26"});

    MeetResultsChoice bests;
    bests.personalBestsOnly = true;
    bests.session = 2;
    // Sessions live on the meet events, so every event is moved to session 2 to match the chosen
    // session.
    teamDb().exec("UPDATE MTEVENT SET SESSION = 2");
    ASSERT_TRUE(run(MeetReport::IndividualByEvent, bests));
    EXPECT_EQ(individuals().size(), 6u);  // Bell's 12.10 is not his best
    // Each choice appends its own phrase to the title.
    EXPECT_EQ(column(reportDb(), "SELECT Title FROM RPTWINSK"),
              std::vector<std::string>{"Individual Meet Results Report - Personal Bests Only - Session: 2"});
}

TEST_F(MeetResultsReport, AwardAndParticipationLabelsShareTheField) {
    MeetResultsChoice three;
    // With places = 3, award labels go to places 1 to 3 and participation labels to the rest of
    // the event, unplaced Ford included.
    three.places = 3;
    three.selection.event = 1;
    ASSERT_TRUE(run(MeetReport::AwardLabels, three));
    EXPECT_EQ(individuals("LAST"), (std::vector<std::string>{"Ames", "Bell", "Cruz"}));
    // printed() prepares the report again and lays it out; each award gives one label band.
    const auto printed = this->printed(run(MeetReport::AwardLabels, three));
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_TRUE(printed[0].starts_with("1st Place | A Ames | 100m Dash")) << printed[0];

    ASSERT_TRUE(run(MeetReport::ParticipationLabels, three));
    EXPECT_EQ(individuals("LAST"), (std::vector<std::string>{"Diaz", "Egan", "Ford"}));

    // Bell slowed down, so the only improvement label is Ames's.
    ASSERT_TRUE(run(MeetReport::ImprovementLabels));
    EXPECT_EQ(individuals("LAST || ' ' || IMPROV"), std::vector<std::string>{"Ames 0.30"});
}

TEST_F(MeetResultsReport, RelaysAloneOrWithTheIndividuals) {
    ASSERT_TRUE(run(MeetReport::Relays));
    EXPECT_EQ(column(reportDb(), "SELECT TEAMCODE || ' ' || LETTER || ' ' || SCORE || ' ' || ANAME1 || ' ' || "
                                 "DISTANCE FROM RMEETR"),
              std::vector<std::string>{"WHS A 45.00 A Ames 4x100m"});
    // The relay report writes no individual rows.
    EXPECT_TRUE(individuals().empty());

    ASSERT_TRUE(run(MeetReport::Both));
    // Both gives the seven individual rows plus one row for the relay.
    EXPECT_EQ(individuals("I_R").size(), 8u);
    // The relay row's NAME joins the team name and letter with the four leg names in leg order.
    EXPECT_EQ(column(reportDb(), "SELECT NAME FROM RMEETI WHERE I_R = 'R'"),
              std::vector<std::string>{"Westside A: A Ames, A Bell, A Cruz, A Diaz"});
}

TEST_F(MeetResultsReport, SeveralMeetsSideBySide) {
    MeetResultsChoice both;
    both.meets = {meet, early};
    both.selection.event = 1;
    ASSERT_TRUE(run(MeetReport::MultipleMeets, both));
    // The opener's marks fill F0 and County Champs' marks fill F1, although the opener is named
    // second. Athletes without an opener mark show '-' there.
    EXPECT_EQ(column(reportDb(), "SELECT LAST || ' ' || EV0 || ' ' || COALESCE(F0, '-') || ' ' || COALESCE(F1, '-') "
                                 "FROM RSPREAD ORDER BY LAST"),
              (std::vector<std::string>{"Ames Dash 12.30 12.00", "Bell Dash 12.00 12.10", "Cruz Dash - 12.20",
                                        "Diaz Dash - 12.30", "Egan Dash - 12.40", "Ford Dash - 12.50"}));
    EXPECT_EQ(column(reportDb(), "SELECT MeetLine FROM RPTWINSK"),
              std::vector<std::string>{"1: Opener   2: County Champs"});
}

TEST_F(MeetResultsReport, MissingMeetAndEmptySelectionAreTold) {
    // Created before both runs so that ui.messages() holds both messages in order.
    test::ScriptedUi ui;
    MeetResultsChoice missing;
    // No meet has id 999.
    missing.meets = {999};
    EXPECT_FALSE(run(MeetReport::IndividualByEvent, missing));
    MeetResultsChoice nobody;
    // Every athlete in the fixture is male, so a female selection matches nobody.
    nobody.selection.sex = "F";
    EXPECT_FALSE(run(MeetReport::IndividualByName, nobody));
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"Meet Information not found.", "No data for this report."}));
}

}  // namespace
}  // namespace sk
