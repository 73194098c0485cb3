#pragma once
// A new, opened Team database for each test, and short ways to put the rows a rule looks at into it.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/app/open_database.h"
#include "core/app/session.h"
#include "support/scripted_ui.h"
#include "support/fresh_session.h"

namespace sk::test {

class RecordsTest : public FreshSession {
protected:
    RecordsTest() { EXPECT_TRUE(createDatabase(home / "team.mdb")); }

    Database& db() { return session().db(); }

    template <typename... Args>
    std::int64_t count(const std::string& sql, const Args&... args) {
        return db().scalarInt(sql, args...).value_or(-1);
    }

    std::int64_t addTeam(const std::string& code, const std::string& type = "SCH", const std::string& name = "") {
        db().exec("INSERT INTO TEAM (TCode, TName, TType) VALUES (?, ?, ?)", code, name.empty() ? code + " Club" : name,
                  type);
        return db().lastInsertId();
    }

    std::int64_t addAthlete(std::int64_t team, const std::string& last, const std::string& first,
                            const std::string& sex, const std::string& initial = "") {
        db().exec("INSERT INTO ATHLETE (Team, Last, First, Initial, Sex) VALUES (?, ?, ?, ?, ?)", team, last, first,
                  initial, sex);
        return db().lastInsertId();
    }

    std::int64_t addMeet(const std::string& name, const std::string& start, const std::string& course = "O") {
        db().exec("INSERT INTO MEET (MNAME, START, OUT_DOOR) VALUES (?, ?, ?)", name, start, course);
        return db().lastInsertId();
    }

    // A result; `athlete` is the relay's key for a relay result ("R").
    std::int64_t addResult(std::int64_t meet, std::int64_t athlete, const std::string& kind, std::int64_t event,
                           std::int64_t team = 0) {
        db().exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, MTEVENT, TEAM, F_P) VALUES (?, ?, ?, ?, ?, 'F')", meet,
                  athlete, kind, event, team);
        return db().lastInsertId();
    }

    std::int64_t addEntry(std::int64_t meet, std::int64_t athlete, const std::string& kind, std::int64_t event,
                          std::int64_t team = 0) {
        db().exec("INSERT INTO ENTRY (Meet, Athlete, I_R, MtEvent, Team) VALUES (?, ?, ?, ?, ?)", meet, athlete, kind,
                  event, team);
        return db().lastInsertId();
    }

    // A relay team with `athlete` on leg `leg`.
    std::int64_t addRelay(std::int64_t meet, std::int64_t team, int leg, std::int64_t athlete) {
        db().exec("INSERT INTO RELAY (MEET, TEAM, \"ATH(" + std::to_string(leg) + ")\") VALUES (?, ?, ?)", meet, team,
                  athlete);
        return db().lastInsertId();
    }

    // What a team gathers at a meet: an athlete on leg 1 of a relay, the athlete's and the relay's
    // result and entry, and a coach.
    void addTeamHistory(std::int64_t meet, std::int64_t team) {
        const auto runner = addAthlete(team, "Ash", "Al", "M");
        const auto relay = addRelay(meet, team, 1, runner);
        addResult(meet, runner, "I", 1, team);
        addResult(meet, relay, "R", 2, team);
        addEntry(meet, runner, "I", 1, team);
        addEntry(meet, relay, "R", 2, team);
        db().exec("INSERT INTO COACHES (Team, cLastName) VALUES (?, 'Coach')", team);
    }

    // All of `addTeamHistory` belongs to `team`.
    void expectTeamHistory(std::int64_t team) {
        for (const char* sql : {"SELECT count(*) FROM ATHLETE WHERE Team = ?",
                                "SELECT count(*) FROM RELAY WHERE TEAM = ?",
                                "SELECT count(*) FROM COACHES WHERE Team = ?"})
            EXPECT_EQ(count(sql, team), 1) << sql;
        for (const char* sql :
             {"SELECT count(*) FROM RESULT WHERE TEAM = ?", "SELECT count(*) FROM ENTRY WHERE Team = ?"})
            EXPECT_EQ(count(sql, team), 2) << sql;
    }

};

}  // namespace sk::test
