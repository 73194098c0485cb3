#include <string>
#include <vector>

#include "core/domain/purge.h"
#include "core_records/records_fixture.h"

namespace sk {
namespace {

using test::RecordsTest;

class PurgeAthletesTest : public RecordsTest {
protected:
    std::int64_t team = addTeam("TMA", "SCH", "Tigers");
    std::int64_t otherTeam = addTeam("TMB", "SCH", "Bears");
    std::int64_t meet = addMeet("Dual", "2024-04-02");

    std::int64_t addRanked(std::int64_t athlete, int rank, const std::string& kind = "I") {
        const auto result = addResult(meet, athlete, kind, nextEvent_++, team);
        db().exec("UPDATE RESULT SET RANK = ? WHERE RESULT = ?", rank, result);
        return result;
    }

    std::vector<std::int64_t> athletes() {
        std::vector<std::int64_t> keys;
        for (auto st = db().query("SELECT Athlete FROM ATHLETE ORDER BY Athlete"); st.step();) keys.push_back(st.int64(0));
        return keys;
    }

private:
    std::int64_t nextEvent_ = 1;
};

TEST_F(PurgeAthletesTest, RemovesTheTeamsAthleteWithItsOwnRowsAndKeepsTheRelayTeamsRows) {
    const auto runner = addAthlete(team, "Ash", "Al", "M");
    const auto bystander = addAthlete(otherTeam, "Bay", "Bo", "M");  // same group, other team
    db().exec("UPDATE ATHLETE SET \"Group\" = 'V' WHERE Athlete IN (?, ?)", runner, bystander);
    const auto relay = addRelay(meet, team, 1, runner);
    // The relay's key equals the runner's by chance: the relay team's rows must stay.
    db().exec("UPDATE RELAY SET RELAY = ? WHERE RELAY = ?", runner, relay);
    for (const char* kind : {"I", "N", "L", "G"}) addResult(meet, runner, kind, 1, team);
    addResult(meet, runner, "R", 2, team);
    addEntry(meet, runner, "I", 1, team);
    addEntry(meet, runner, "E", 2, team);
    addEntry(meet, runner, "R", 2, team);
    addResult(meet, bystander, "I", 1, otherTeam);
    for (const auto athlete : {runner, bystander}) {
        db().exec("INSERT INTO ATHINFO (Athlete, City) VALUES (?, 'Guelph')", athlete);
        db().exec("INSERT INTO ATHRECR (Athlete) VALUES (?)", athlete);
    }

    test::ScriptedUi ui;
    PurgeFilters filters{.team = team, .group = "V"};
    ui.answer("This procedure will Remove all Athletes from:\r\n Team: Tigers\r\n Group: V\r\n\r\n"
              "Are you sure you want to continue?",
              Answer::Yes);
    EXPECT_EQ(PurgeAthletes(db(), PurgeMode::Athletes, 0, filters), 1);
    EXPECT_TRUE(ui.showed("1 athletes removed."));

    EXPECT_EQ(athletes(), std::vector<std::int64_t>{bystander});
    EXPECT_EQ(count("SELECT count(*) FROM RESULT WHERE ATHLETE = ? AND I_R <> 'R'", runner), 0);
    EXPECT_EQ(count("SELECT count(*) FROM ENTRY WHERE Athlete = ? AND I_R <> 'R'", runner), 0);
    EXPECT_EQ(count("SELECT count(*) FROM RESULT WHERE ATHLETE = ? AND I_R = 'R'", runner), 1);
    EXPECT_EQ(count("SELECT count(*) FROM ENTRY WHERE Athlete = ? AND I_R = 'R'", runner), 1);
    EXPECT_EQ(count("SELECT count(*) FROM RELAY"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM RESULT WHERE ATHLETE = ?", bystander), 1);

    // The athlete's contact and recruiting rows go with the compaction that follows.
    ui.answerAll(Answer::Ok);
    ASSERT_TRUE(CompactAfterPurge(false));
    for (const char* table : {"ATHINFO", "ATHRECR"}) {
        EXPECT_EQ(count(std::string("SELECT count(*) FROM ") + table + " WHERE Athlete = ?", runner), 0) << table;
        EXPECT_EQ(count(std::string("SELECT count(*) FROM ") + table + " WHERE Athlete = ?", bystander), 1) << table;
    }
}

TEST_F(PurgeAthletesTest, WithoutFiltersTheWarningIsAskedAndNoChangesNothing) {
    addAthlete(team, "Ash", "Al", "M");
    test::ScriptedUi ui;
    ui.answer("WARNING\r\n\r\nThis will remove ALL your athletes!!\r\n\r\nAre you sure you want to continue?",
              Answer::No);
    EXPECT_EQ(PurgeAthletes(db(), PurgeMode::Athletes, 0, {}), std::nullopt);
    EXPECT_TRUE(ui.scriptDone());
    EXPECT_EQ(athletes().size(), 1u);

    ui.answer("This procedure will Remove ALL Results from:\r\nEveryone", Answer::No);
    addRanked(athletes().front(), 1);
    EXPECT_EQ(PurgeAthletes(db(), PurgeMode::Results, 0, {}), std::nullopt);
    EXPECT_EQ(count("SELECT count(*) FROM RESULT"), 1);
}

TEST_F(PurgeAthletesTest, KeepingTheBestThreeRemovesRankFourAndTheUnmarkedOnes) {
    const auto athlete = addAthlete(team, "Ash", "Al", "M");
    std::vector<std::int64_t> kept;
    for (const int rank : {1, 2, 3}) kept.push_back(addRanked(athlete, rank));
    kept.push_back(addRanked(athlete, -1, "G"));  // a goal
    kept.push_back(addRanked(athlete, 7, "R"));   // a relay team whose key equals the athlete's
    addRanked(athlete, 4);
    addRanked(athlete, 9999);
    addRanked(athlete, 5, "N");

    test::ScriptedUi ui;
    ui.answer("This procedure will Remove all but the 3 fastest results from:\r\nEveryone", Answer::Yes);
    EXPECT_EQ(PurgeAthletes(db(), PurgeMode::Results, 3, {}), 3);
    EXPECT_TRUE(ui.showed("3 results removed."));
    std::vector<std::int64_t> left;
    for (auto st = db().query("SELECT RESULT FROM RESULT ORDER BY RESULT"); st.step();) left.push_back(st.int64(0));
    EXPECT_EQ(left, kept);
    EXPECT_EQ(athletes().size(), 1u);
}

TEST_F(PurgeAthletesTest, EachFilterChoosesItsAthletesAndNamesItselfInTheQuestion) {
    // Athlete "match" meets the filter, "miss" does not.
    struct Case {
        PurgeFilters filters;
        std::string column, match, miss, line;
    };
    const std::vector<Case> cases{
        {{.group = "V"}, "\"Group\"", "'V'", "'JV'", " Group: V"},
        {{.subgroup = "SP"}, "SubGr", "'SP'", "'DI'", " SubGroup: SP"},
        {{.schoolYear = "12"}, "Class", "'12'", "'11'", " School Year: 12"},
        {{.lowestAge = 15}, "Age", "15", "14", " Age is older or equal to: 15"},
        {{.highestAge = 15}, "Age", "15", "16", " Age is younger or equal to: 15"},
        {{.inactiveOnly = true}, "Inactive", "1", "0", " Inactive Athletes Only "},
        {{.team = otherTeam}, "Team", std::to_string(otherTeam), std::to_string(team), " Team: Bears"},
    };
    for (const auto& c : cases) {
        db().exec("DELETE FROM ATHLETE");
        db().exec("DELETE FROM RESULT");
        const auto match = addAthlete(team, "Ash", "Al", "M");
        const auto miss = addAthlete(team, "Bay", "Bo", "M");
        db().exec("UPDATE ATHLETE SET " + c.column + " = " + c.match + " WHERE Athlete = ?", match);
        db().exec("UPDATE ATHLETE SET " + c.column + " = " + c.miss + " WHERE Athlete = ?", miss);
        addRanked(match, 1);
        addRanked(miss, 1);

        test::ScriptedUi ui;
        ui.answer("Remove ALL Results from:\r\n" + c.line + "\r\n\r\n", Answer::Yes);
        EXPECT_EQ(PurgeAthletes(db(), PurgeMode::Results, 0, c.filters), 1) << c.line;
        EXPECT_EQ(count("SELECT count(*) FROM RESULT WHERE ATHLETE = ?", match), 0) << c.line;
        EXPECT_EQ(count("SELECT count(*) FROM RESULT WHERE ATHLETE = ?", miss), 1) << c.line;
        ui.answer("Remove all Athletes from:\r\n" + c.line, Answer::Yes);
        EXPECT_EQ(PurgeAthletes(db(), PurgeMode::Athletes, 0, c.filters), 1) << c.line;
        EXPECT_EQ(athletes(), std::vector<std::int64_t>{miss}) << c.line;
        EXPECT_TRUE(ui.scriptDone()) << c.line;
    }
}

TEST_F(PurgeAthletesTest, NoMatchingAthleteIsToldAndNothingChanges) {
    addAthlete(team, "Ash", "Al", "M");
    test::ScriptedUi ui;
    ui.answer("Inactive Athletes Only", Answer::Yes);
    EXPECT_EQ(PurgeAthletes(db(), PurgeMode::Athletes, 0, {.inactiveOnly = true}), std::nullopt);
    EXPECT_EQ(ui.messages().back(), "No athletes found to match your filters.");
    EXPECT_EQ(athletes().size(), 1u);
}

}  // namespace
}  // namespace sk
