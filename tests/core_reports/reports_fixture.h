#pragma once
// A fresh program home and session for each test, with a Team database opened the way the program
// opens one and the report database beside it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/open_database.h"
#include "core/app/options.h"
#include "core/app/session.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"

namespace sk::test {

class ReportsTest : public ::testing::Test {
protected:
    ReportsTest() { session().reset(); }
    ~ReportsTest() override { session().reset(); }

    Database& teamDb() {
        if (!session().hasDatabase()) {
            ScriptedUi quiet;
            EXPECT_TRUE(createDatabase(home / "team.mdb"));
        }
        return session().db();
    }
    Database& reportDb() {
        ScriptedUi quiet;
        return session().reportDb();
    }

    // Every value of one column of a query, null as "null".
    static std::vector<std::string> column(Database& db, const std::string& sql) {
        std::vector<std::string> values;
        auto st = db.query(sql);
        while (st.step()) values.push_back(st.isNull(0) ? "null" : st.text(0));
        return values;
    }

    TempHome home;
};

}  // namespace sk::test
