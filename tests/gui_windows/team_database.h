#pragma once
// A fresh Team database, opened the way the program opens one, for tests of the windows.

#include <gtest/gtest.h>

#include <string>

#include "core/app/open_database.h"
#include "core/app/session.h"
#include "support/fresh_session.h"
#include "support/qt_app.h"
#include "support/scripted_ui.h"

namespace sk::test {

class TeamDatabaseTest : public WithQtApp, public FreshSession {
protected:
    TeamDatabaseTest() {
        ScriptedUi quiet;
        EXPECT_TRUE(createDatabase(home / "team.mdb"));
    }

    Database& db() { return session().db(); }

    // A meet row as the meet window would store it: "A" age groups, "D" divisions, "O" open.
    std::int64_t addMeet(const std::string& name, const std::string& start, const std::string& grouping = "A",
                         bool indoor = false) {
        db().exec("INSERT INTO MEET (MNAME, START, AGEGROUPS, OUT_DOOR, MEET_KIND) VALUES (?, ?, ?, ?, 'T')", name, start,
                  grouping, std::string(indoor ? "I" : "O"));
        return db().lastInsertId();
    }
    std::int64_t count(const std::string& sql, std::int64_t key) { return db().scalarInt(sql, key).value_or(0); }

};

}  // namespace sk::test
