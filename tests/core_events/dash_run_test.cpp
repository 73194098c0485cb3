/*
 * Checks that changing the maximum dash distance moves flat races between event 1 and event 2 in
 * every table that stores them. SetUp adds a standard-list table AAU, names it in STDNAME beside
 * two rows whose StdFile is not an existing table, and puts races of 200, 300 and 400 into meet
 * events on both sides, results, records and AAU. races reads back "distance:event" pairs, so one
 * string shows a whole table's classification.
 */
#include <gtest/gtest.h>

#include "core/domain/dash_run.h"
#include "support/scripted_ui.h"
#include "team_db.h"

namespace sk {
namespace {

// Flat races in every table that names them, and a standard list with a table of its own.
class DashRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        Database& db = team.db;
        db.createTable({"AAU", {autoNumber("Std"), longField("Distance"), integer("Event"), text("I_R", 1), integer("BRACKET")}, {}});
        // The two extra rows point at no table, so the change has to pass over them and still
        // rewrite AAU.
        db.exec("INSERT INTO STDNAME (StdFile, Descript) VALUES ('AAU', 'Junior Olympics'), ('x\";-', 'Bad'), ('GONE', 'No table')");
        const auto meet = team.addMeet("Meet", "2024-05-18");
        for (long distance : {200L, 300L, 400L}) {
            for (EventSide side : {EventSide::Results, EventSide::Entries})
                team.addEvent(side, meet, static_cast<int>(distance), 1, distance);
            db.exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, MTEVENT, EVENT, DISTANCE) VALUES (?, 1, 'I', ?, 1, ?)", meet,
                    distance, distance);
            db.exec("INSERT INTO RECORDS (RECORD, EVENT, DISTANCE, I_R) VALUES (1, 1, ?, 'I')", distance);
            db.exec("INSERT INTO AAU (Distance, Event, I_R) VALUES (?, 1, 'I')", distance);
        }
        // A relay leg counts like an athlete's own race; a relay team's result does not.
        db.exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, MTEVENT, EVENT, DISTANCE) VALUES (?, 2, 'N', 1, 1, 400)", meet);
        db.exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, MTEVENT, EVENT, DISTANCE) VALUES (?, 3, 'R', 1, 1, 400)", meet);
        // Athlete 4's 500 is already event 2 and is expected to stay so in both directions.
        db.exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, MTEVENT, EVENT, DISTANCE) VALUES (?, 4, 'I', 1, 2, 500)", meet);
    }

    // "distance:event" of every flat race of a table, in distance order.
    std::string races(const std::string& table, const std::string& kinds = "'I'") {
        std::string text;
        // Ordering by DISTANCE then I_R keeps the three 400 results in the order I, N, R.
        auto st = team.db.query("SELECT DISTANCE || ':' || EVENT FROM " + table + " WHERE I_R IN (" + kinds +
                                ") ORDER BY DISTANCE, I_R");
        while (st.step()) text += (text.empty() ? "" : " ") + st.text(0);
        return text;
    }

    test::TeamDb team;
};

TEST_F(DashRunTest, LoweringTheDashDistanceTurnsLongerDashesIntoRuns) {
    test::ScriptedUi ui;
    ui.answer("Are you sure you want to change your Max Dash Distance ?", Answer::Yes);
    // The arguments are the old and new limits; true comes back only after Yes.
    EXPECT_TRUE(ChangeDashDistance(team.db, 400, 200));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{
                                 "You have changed the Max Dash Distance from 400 to 200\r\n"
                                 "All events less than or equal to 200 will be considered Dash Events.\r\n"
                                 "Events longer than 200 will be Run events.\r\n"
                                 "This affects Results, Entries, Events, Standards, and Records.\r\n"
                                 "Are you sure you want to change your Max Dash Distance ?"});
    for (const char* table : {"MTEVENT", "MTEVENTE", "RECORDS", "AAU"}) EXPECT_EQ(races(table), "200:1 300:2 400:2") << table;
    EXPECT_EQ(races("RESULT", "'I','N','R'"), "200:1 300:2 400:2 400:2 400:1 500:2");

    // Raising it again brings them back, and a longer race is a Run still.
    ReclassifyDashRun(team.db, 400);
    for (const char* table : {"MTEVENT", "MTEVENTE", "RECORDS", "AAU"}) EXPECT_EQ(races(table), "200:1 300:1 400:1") << table;
    EXPECT_EQ(races("RESULT", "'I','N','R'"), "200:1 300:1 400:1 400:1 400:1 500:2");
    EXPECT_TRUE(team.db.tableExists("RESULT"));
}

TEST_F(DashRunTest, NoKeepsEverything) {
    test::ScriptedUi ui;
    ui.answer("Are you sure you want to change your Max Dash Distance ?", Answer::No);
    // No returns false and leaves every table as it was.
    EXPECT_FALSE(ChangeDashDistance(team.db, 400, 200));
    EXPECT_EQ(races("MTEVENT"), "200:1 300:1 400:1");
}

}  // namespace
}  // namespace sk
