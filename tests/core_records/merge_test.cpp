/*
 * Tests merging athletes, teams and meets. Each merge takes a source and a target key. The confirm
 * functions check the pair, ask through the ScriptedUi and then merge, while MergeAthlete,
 * MergeTeam and MergeMeet merge without asking. The tests check that rows pointing at the source
 * move to the target, that the source is removed and that session state follows the target. They
 * also check that a merge breaking a unique index changes nothing, and that merged events and
 * results are folded, renumbered and ranked.
 */
#include "core/domain/merge.h"
#include "records_fixture.h"

namespace sk {
namespace {

using test::RecordsTest;

class MergeTest : public RecordsTest {
protected:
    // Every test starts with team TMA and a dual meet, the target of most merges below.
    std::int64_t team = addTeam("TMA");
    std::int64_t meet = addMeet("Dual", "2024-04-02");
};

TEST_F(MergeTest, AthleteMergeRepointsEveryLegResultAndEntryAndLeavesNothingBehind) {
    const auto target = addAthlete(team, "Lee", "Sam", "M");
    // The middle letter "J" and the ID_NO 42 appear after the source's name in the question below.
    const auto source = addAthlete(team, "Lee", "Samuel", "M", "J");
    db().exec("UPDATE ATHLETE SET ID_NO = '42' WHERE Athlete = ?", source);
    const auto legTwoA = addRelay(meet, team, 2, source);
    const auto legTwoB = addRelay(meet, team, 2, source);
    // The source runs leg 2 of two relays and leg 6 of a third; each of these legs must move to
    // the target.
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
    // The current athlete is the source, so the merge has to move it to the target.
    session().setCurrentAthlete(source);

    test::ScriptedUi ui;
    ui.answer("Merge all Athlete info, results and entries for : Samuel J Lee 42\r\ninto : Sam Lee", Answer::Yes);
    ASSERT_TRUE(confirmMergeAthlete(db(), source, target));
    // The question was the only message, so the merge met no error.
    EXPECT_EQ(ui.messages().size(), 1u);

    EXPECT_EQ(count("SELECT count(*) FROM RELAY WHERE Relay IN (?, ?) AND \"ATH(2)\" = ?", legTwoA, legTwoB, target), 2);
    EXPECT_EQ(count("SELECT count(*) FROM RELAY WHERE Relay = ? AND \"ATH(6)\" = ?", legSix, target), 1);
    EXPECT_EQ(count("SELECT count(*) FROM RESULT WHERE ATHLETE = ? AND I_R IN ('I', 'L')", target), 2);
    EXPECT_EQ(count("SELECT count(*) FROM ENTRY WHERE Athlete = ? AND I_R IN ('I', 'E')", target), 2);
    EXPECT_EQ(count("SELECT count(*) FROM RESULT WHERE ATHLETE = ? AND I_R = 'R'", source), 1);
    EXPECT_EQ(count("SELECT count(*) FROM ENTRY WHERE Athlete = ? AND I_R = 'R'", source), 1);
    // The source's own rows are gone and the target keeps exactly one row in each table.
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
    // The scripted Abort answers the error raised when the moved result clashes with the target's.
    ui.answer("Error Source: basUtil.MergeAthlete", Answer::Abort);
    EXPECT_FALSE(confirmMergeAthlete(db(), source, target));
    // After the failure, the source's result, its relay leg and both athletes are all still there,
    // so the merge was undone as a whole.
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
    // A man with a woman, an athlete with itself and a key no athlete has are each refused before
    // any question. The last pair is asked and declined.
    EXPECT_FALSE(confirmMergeAthlete(db(), man, woman));
    EXPECT_FALSE(confirmMergeAthlete(db(), woman, woman));
    EXPECT_FALSE(confirmMergeAthlete(db(), woman, other + 1));
    ui.answer("Merge all Athlete info", Answer::No);
    EXPECT_FALSE(confirmMergeAthlete(db(), woman, other));
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{
                                 "Can't merge with Athlete of a different sex.", "A record can't be merged into itself.",
                                 "Athlete not found",
                                 "Merge all Athlete info, results and entries for : Sam Lee\r\ninto : Samuel Lee"}));
    // None of the four calls removed an athlete.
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
    // The favourite that filtered on OLD now filters on the target's code, TMA.
    EXPECT_EQ(count("SELECT count(*) FROM FAVORITES WHERE FavTeam = 'TMA'"), 1);
    // The session's team list drops the merged team, leaving only the target.
    ASSERT_EQ(session().teams.size(), 1u);

    // A code another team still has stays in the favourites.
    const auto twin = addTeam("TMA", "SCH", "Twin");
    const auto third = addTeam("TMC");
    // The twin also has code TMA. After it merges into TMC, the favourite keeps TMA because the
    // fixture's team still uses that code.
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
    // Two days apart is refused. The indoor meet is only one day apart but on another course,
    // given as "I" to addMeet.
    EXPECT_FALSE(confirmMergeMeet(db(), twoDaysOn, meet));
    EXPECT_FALSE(confirmMergeMeet(db(), indoors, meet));
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"You can't merge meets that are more than one day apart.",
                                                       "You can't merge meets for different courses."}));
    // Both refusals left all four meets in place.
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

// Duplicate meets share their event numbers. The same event under the same number becomes one,
// what pointed at it (results, entries, sub-events) following; another event under a number the
// target uses is numbered after the highest number of both meets; the rest keep their numbers.
TEST_F(MergeTest, MeetMergeFoldsSharedEventsAndRenumbersTheOthers) {
    const auto copy = addMeet("Dual again", "2024-04-02");
    // Adds an event row to MTEVENT or MTEVENTE for the given meet and returns its key.
    const auto event = [&](const char* table, std::int64_t owner, int number, const char* letter, int code,
                           int distance, const char* sex) {
        db().exec(std::string("INSERT INTO ") + table +
                      " (MEET, MTEV, MTEVX, EVENT, DISTANCE, SEX, I_R, LO_HI, EVENT_YM)"
                      " VALUES (?, ?, ?, ?, ?, ?, 'I', 99, 'M')",
                  owner, number, letter, code, distance, sex);
        return db().lastInsertId();
    };
    // Adds sub-event 3 with letter "1", a 100 for men, tied to its combined event through
    // MultiEventID.
    const auto subEvent = [&](std::int64_t owner, std::int64_t combined) {
        const auto key = event("MTEVENT", owner, 3, "1", 1, 100, "M");
        db().exec("UPDATE MTEVENT SET MultiEventID = ? WHERE MTEVENT = ?", combined, key);
        return key;
    };
    const auto dash = event("MTEVENT", meet, 1, "", 1, 100, "M");
    event("MTEVENT", meet, 2, "", 11, 0, "F");
    const auto decathlon = event("MTEVENT", meet, 3, "", 23, 0, "M");
    const auto decathlonDash = subEvent(meet, decathlon);
    const auto entryDash = event("MTEVENTE", meet, 1, "", 1, 100, "M");
    event("MTEVENTE", meet, 2, "", 11, 0, "F");

    // The copy has the same dash at 1, event 13 instead of 11 at 2, the same decathlon at 3 and an
    // 800 at 5, plus entry events 1 and 2.
    const auto copyDash = event("MTEVENT", copy, 1, "", 1, 100, "M");
    const auto shotPut = event("MTEVENT", copy, 2, "", 13, 0, "F");
    const auto copyDecathlon = event("MTEVENT", copy, 3, "", 23, 0, "M");
    const auto copyDecathlonDash = subEvent(copy, copyDecathlon);
    const auto run = event("MTEVENT", copy, 5, "", 2, 800, "M");
    const auto copyEntryDash = event("MTEVENTE", copy, 1, "", 1, 100, "M");
    const auto entryShotPut = event("MTEVENTE", copy, 2, "", 13, 0, "F");

    const auto ann = addAthlete(team, "Ash", "Ann", "F"), bo = addAthlete(team, "Bo", "Ben", "M");
    addResult(meet, bo, "I", dash);
    const auto dashResult = addResult(copy, ann, "I", copyDash);
    const auto subResult = addResult(copy, ann, "I", copyDecathlonDash);
    const auto shotResult = addResult(copy, ann, "I", shotPut);
    const auto dashEntry = addEntry(copy, ann, "I", copyEntryDash);

    ASSERT_TRUE(MergeMeet(db(), copy, meet));
    // count returns the query's first value, used here to read one key or number.
    const auto eventOf = [&](const char* sql, std::int64_t key) { return count(sql, key); };
    // The copy's dash folds into the target's, so its result now points at dash. The sub-event
    // result likewise follows into the target decathlon's sub-event.
    EXPECT_EQ(eventOf("SELECT MTEVENT FROM RESULT WHERE RESULT = ?", dashResult), dash);
    EXPECT_EQ(eventOf("SELECT MTEVENT FROM RESULT WHERE RESULT = ?", subResult), decathlonDash);
    EXPECT_EQ(eventOf("SELECT MtEvent FROM ENTRY WHERE Entry = ?", dashEntry), entryDash);
    // Event 13 differs from the target's event 11 at number 2. It moves after the highest number
    // of both meets, 5, to 6, and its result still points at it.
    EXPECT_EQ(eventOf("SELECT MTEV FROM MTEVENT WHERE MTEVENT = ?", shotPut), 6);
    EXPECT_EQ(eventOf("SELECT MTEVENT FROM RESULT WHERE RESULT = ?", shotResult), shotPut);
    // Number 5 is free in the target, so the 800 keeps it.
    EXPECT_EQ(eventOf("SELECT MTEV FROM MTEVENT WHERE MTEVENT = ?", run), 5);
    // Entry events are numbered on their own: the highest there is 2, so the entry shot put
    // becomes 3.
    EXPECT_EQ(eventOf("SELECT MTEV FROM MTEVENTE WHERE MTEVENT = ?", entryShotPut), 3);
    // The target's four events plus the shot put and the 800 make six; two entry events plus one
    // make three.
    EXPECT_EQ(count("SELECT count(*) FROM MTEVENT WHERE MEET = ?", meet), 6);
    EXPECT_EQ(count("SELECT count(*) FROM MTEVENTE WHERE MEET = ?", meet), 3);
    EXPECT_EQ(count("SELECT count(*) FROM MTEVENT WHERE MTEVENT IN (?, ?, ?)", copyDash, copyDecathlon,
                    copyDecathlonDash),
              0);
    // Bo's result plus Ann's three.
    EXPECT_EQ(count("SELECT count(*) FROM RESULT WHERE MEET = ?", meet), 4);
}

// A merge ranks what it brought together: the merged athletes' results of one event, and the
// merged teams' relays of one event.
TEST_F(MergeTest, MergedResultsRankTogether) {
    const auto target = addAthlete(team, "Lee", "Sam", "M"), source = addAthlete(team, "Lee", "Samuel", "M");
    const auto other = addTeam("OTH");
    // Inserts a final result with SORT_ID equal to its score and RANK 1. MTEVENT is built from the
    // event and the owner, so no two results share one, yet results of one event still rank
    // together.
    const auto race = [&](std::int64_t owner, const char* kind, std::int64_t ownerTeam, int event, int score) {
        db().exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, MTEVENT, F_P, EVENT, DISTANCE, MARK_YD, SCORE, "
                  "SORT_ID, NT, RANK) VALUES (?, ?, ?, ?, ?, 'F', ?, 400, 'M', ?, ?, 0, 1)",
                  meet, owner, kind, ownerTeam, event * 10 + owner, event, score, score);
        return db().lastInsertId();
    };
    const auto slower = race(target, "I", team, 1, 5100), faster = race(source, "I", team, 1, 4990);
    // Legs ("N") and relays ("R") share event 19 but are ranked apart, each pair ranking 1 and 2.
    const auto leg = race(source, "N", team, 19, 5000), targetLeg = race(target, "N", team, 19, 5050);
    const auto relayA = race(1, "R", team, 19, 20400), relayB = race(2, "R", other, 19, 20100);
    const auto rank = [&](std::int64_t result) { return count("SELECT RANK FROM RESULT WHERE RESULT = ?", result); };

    ASSERT_TRUE(MergeAthlete(db(), source, target));
    // The lower score ranks first: 4990 before 5100, and the source's leg at 5000 before the
    // target's at 5050.
    EXPECT_EQ(rank(faster), 1);
    EXPECT_EQ(rank(slower), 2);
    EXPECT_EQ(rank(leg), 1);
    EXPECT_EQ(rank(targetLeg), 2);

    ASSERT_TRUE(MergeTeam(db(), other, team));
    // After the team merge, relay B at 20100 outranks relay A at 20400.
    EXPECT_EQ(rank(relayB), 1);
    EXPECT_EQ(rank(relayA), 2);
}

}  // namespace
}  // namespace sk
