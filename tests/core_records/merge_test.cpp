#include "core/domain/merge.h"
#include "records_fixture.h"

namespace sk {
namespace {

using test::RecordsTest;

class MergeTest : public RecordsTest {
protected:
    std::int64_t team = addTeam("TMA");
    std::int64_t meet = addMeet("Dual", "2024-04-02");
};

TEST_F(MergeTest, AthleteMergeRepointsEveryLegResultAndEntryAndLeavesNothingBehind) {
    const auto target = addAthlete(team, "Lee", "Sam", "M");
    const auto source = addAthlete(team, "Lee", "Samuel", "M", "J");
    db().exec("UPDATE ATHLETE SET ID_NO = '42' WHERE Athlete = ?", source);
    const auto legTwoA = addRelay(meet, team, 2, source);
    const auto legTwoB = addRelay(meet, team, 2, source);
    const auto legSix = addRelay(meet, team, 6, source);
    addResult(meet, source, "I", 1);
    addResult(meet, source, "L", 2);
    addEntry(meet, source, "I", 1);
    addEntry(meet, source, "E", 3);
    // A relay team's own rows carry the relay's key, which may equal the athlete's by chance.
    addResult(meet, source, "R", 4);
    addEntry(meet, source, "R", 4);
    for (const auto athlete : {source, target}) {
        db().exec("INSERT INTO ATHINFO (Athlete, City) VALUES (?, 'Guelph')", athlete);
        db().exec("INSERT INTO ATHRECR (Athlete) VALUES (?)", athlete);
    }
    session().setCurrentAthlete(source);

    test::ScriptedUi ui;
    ui.answer("Merge all Athlete info, results and entries for : Samuel J Lee 42\r\ninto : Sam Lee", Answer::Yes);
    ASSERT_TRUE(confirmMergeAthlete(db(), source, target));
    EXPECT_EQ(ui.messages().size(), 1u);

    EXPECT_EQ(count("SELECT count(*) FROM RELAY WHERE Relay IN (?, ?) AND \"ATH(2)\" = ?", legTwoA, legTwoB, target), 2);
    EXPECT_EQ(count("SELECT count(*) FROM RELAY WHERE Relay = ? AND \"ATH(6)\" = ?", legSix, target), 1);
    EXPECT_EQ(count("SELECT count(*) FROM RESULT WHERE ATHLETE = ? AND I_R IN ('I', 'L')", target), 2);
    EXPECT_EQ(count("SELECT count(*) FROM ENTRY WHERE Athlete = ? AND I_R IN ('I', 'E')", target), 2);
    EXPECT_EQ(count("SELECT count(*) FROM RESULT WHERE ATHLETE = ? AND I_R = 'R'", source), 1);
    EXPECT_EQ(count("SELECT count(*) FROM ENTRY WHERE Athlete = ? AND I_R = 'R'", source), 1);
    for (const char* table : {"ATHLETE", "ATHINFO", "ATHRECR"}) {
        EXPECT_EQ(count(std::string("SELECT count(*) FROM ") + table + " WHERE Athlete = ?", source), 0) << table;
        EXPECT_EQ(count(std::string("SELECT count(*) FROM ") + table + " WHERE Athlete = ?", target), 1) << table;
    }
    EXPECT_EQ(session().currentAthlete(), target);
}

TEST_F(MergeTest, AMergeThatBreaksAUniqueIndexChangesNothing) {
    const auto target = addAthlete(team, "Lee", "Sam", "M");
    const auto source = addAthlete(team, "Lee", "Samuel", "M");
    addResult(meet, target, "I", 1);
    addResult(meet, source, "I", 1);  // the same meet event and round
    const auto relay = addRelay(meet, team, 1, source);

    test::ScriptedUi ui;
    ui.answer("Merge all Athlete info", Answer::Yes);
    ui.answer("Error Source: basUtil.MergeAthlete", Answer::Abort);
    EXPECT_FALSE(confirmMergeAthlete(db(), source, target));
    EXPECT_EQ(ui.messages().back(), "Merge Failed.");
    EXPECT_EQ(count("SELECT count(*) FROM RESULT WHERE ATHLETE = ?", source), 1);
    EXPECT_EQ(count("SELECT count(*) FROM RELAY WHERE Relay = ? AND \"ATH(1)\" = ?", relay, source), 1);
    EXPECT_EQ(count("SELECT count(*) FROM ATHLETE"), 2);
}

TEST_F(MergeTest, BrowserChecksComeBeforeTheQuestion) {
    const auto man = addAthlete(team, "Lee", "Sam", "M");
    const auto woman = addAthlete(team, "Lee", "Sam", "F");
    const auto other = addAthlete(team, "Lee", "Samuel", "F");
    test::ScriptedUi ui;
    EXPECT_FALSE(confirmMergeAthlete(db(), man, woman));
    EXPECT_FALSE(confirmMergeAthlete(db(), woman, woman));
    EXPECT_FALSE(confirmMergeAthlete(db(), woman, other + 1));
    ui.answer("Merge all Athlete info", Answer::No);
    EXPECT_FALSE(confirmMergeAthlete(db(), woman, other));
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{
                                 "Can't merge with Athlete of a different sex.", "A record can't be merged into itself.",
                                 "Athlete not found",
                                 "Merge all Athlete info, results and entries for : Sam Lee\r\ninto : Samuel Lee"}));
    EXPECT_EQ(count("SELECT count(*) FROM ATHLETE"), 3);
}

TEST_F(MergeTest, TeamMergeMovesEverythingOfTheTeam) {
    const auto source = addTeam("OLD", "SCH", "Old Name");
    addTeamHistory(meet, source);
    db().exec("INSERT INTO CUSTOMRPTS (Name, Team) VALUES ('Roster', ?)", source);
    db().exec("INSERT INTO FAVORITES (FavName, FavTeam) VALUES ('Mine', 'OLD')");

    test::ScriptedUi ui;
    ui.answer("Merge all Team info, coaches, results and entries for : Old Name\r\ninto : TMA Club", Answer::Yes);
    ASSERT_TRUE(confirmMergeTeam(db(), source, team));
    EXPECT_EQ(count("SELECT count(*) FROM TEAM WHERE Team = ?", source), 0);
    expectTeamHistory(team);
    EXPECT_EQ(count("SELECT count(*) FROM CUSTOMRPTS WHERE Team = ?", team), 1);
    EXPECT_EQ(count("SELECT count(*) FROM FAVORITES WHERE FavTeam = 'TMA'"), 1);
    ASSERT_EQ(session().teams.size(), 1u);

    // A code another team still has stays in the favourites.
    const auto twin = addTeam("TMA", "SCH", "Twin");
    const auto third = addTeam("TMC");
    ASSERT_TRUE(MergeTeam(db(), twin, third));
    EXPECT_EQ(count("SELECT count(*) FROM FAVORITES WHERE FavTeam = 'TMA'"), 1);
}

TEST_F(MergeTest, MeetsMergeWithinOneDayOnTheSameCourse) {
    const auto twoDaysOn = addMeet("Dual", "2024-04-04");
    const auto indoors = addMeet("Dual Indoors", "2024-04-03", "I");
    const auto nextDay = addMeet("Dual", "2024-04-03");
    const auto runner = addAthlete(team, "Ash", "Al", "M");
    const auto relay = addRelay(nextDay, team, 1, runner);
    addResult(nextDay, runner, "I", 1);
    addResult(nextDay, relay, "R", 2);
    addEntry(nextDay, relay, "R", 2);
    db().exec("INSERT INTO MTEVENT (MEET, MTEV, MTEVX) VALUES (?, 7, '')", nextDay);
    db().exec("INSERT INTO MTEVENTE (MEET, MTEV, MTEVX) VALUES (?, 7, '')", nextDay);

    test::ScriptedUi ui;
    EXPECT_FALSE(confirmMergeMeet(db(), twoDaysOn, meet));
    EXPECT_FALSE(confirmMergeMeet(db(), indoors, meet));
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"You can't merge meets that are more than one day apart.",
                                                       "You can't merge meets for different courses."}));
    EXPECT_EQ(count("SELECT count(*) FROM MEET"), 4);

    ui.answer("Merge all Meet info, events, results and entries for : Dual 03-Apr-24\r\ninto : Dual 02-Apr-24",
              Answer::Yes);
    ASSERT_TRUE(confirmMergeMeet(db(), nextDay, meet));
    EXPECT_EQ(count("SELECT count(*) FROM MEET WHERE MEET = ?", nextDay), 0);
    for (const char* table : {"RESULT", "ENTRY"})
        EXPECT_EQ(count(std::string("SELECT count(*) FROM ") + table + " WHERE MEET = ?", meet), table[0] == 'R' ? 2 : 1);
    for (const char* table : {"RELAY", "MTEVENT", "MTEVENTE"})
        EXPECT_EQ(count(std::string("SELECT count(*) FROM ") + table + " WHERE MEET = ?", meet), 1) << table;
}

}  // namespace
}  // namespace sk
