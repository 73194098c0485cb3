#include <gtest/gtest.h>

#include "core/app/session.h"
#include "core/db/database.h"
#include "support/run_cli.h"
#include "support/temp_home.h"

namespace sk {
namespace {

// Two athletes of team WHS (one in group V) with a result each at one of two meets.
class PurgeCli : public ::testing::Test {
protected:
    PurgeCli() {
        EXPECT_EQ(test::runCli({"db", "create", file}).exitCode, 0);
        auto db = Database::open(file, session().password());
        db.exec("INSERT INTO TEAM (Team, TCode, TName) VALUES (1, 'WHS', 'Westdale')");
        db.exec("INSERT INTO ATHLETE (Athlete, Team, First, Last, Sex, \"Group\") VALUES "
                "(1, 1, 'Ana', 'Ruiz', 'F', 'V'), (2, 1, 'Bea', 'Soto', 'F', '')");
        db.exec("INSERT INTO MEET (MEET, MNAME, START, MTYPE) VALUES (1, 'Spring', '2023-04-01', 'HS'), "
                "(2, 'Summer', '2024-06-01', 'INV')");
        db.exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, MTEVENT, F_P, SCORE, SORT_ID, EVENT, DISTANCE) VALUES "
                "(1, 1, 'I', 1, 1, 'F', 1200, 1200, 1, 100), (2, 2, 'I', 1, 2, 'F', 1300, 1300, 1, 100)");
    }

    std::int64_t count(const std::string& sql) {
        auto db = Database::open(file, session().password());
        return db.scalarInt(sql).value_or(-1);
    }

    test::TempHome home;
    std::string file = (home / "team.mdb").string();
};

TEST_F(PurgeCli, AthletesByFilterAfterTheQuestion) {
    auto no = test::runCli({"--no", "purge", "athletes", file, "--team", "WHS", "--group", "V"});
    EXPECT_EQ(no.exitCode, 1);
    EXPECT_NE(no.err.find(" Team: Westdale\r\n Group: V"), std::string::npos) << no.err;
    EXPECT_EQ(count("SELECT count(*) FROM ATHLETE"), 2);

    auto yes = test::runCli({"--yes", "purge", "athletes", file, "--team", "WHS", "--group", "V"});
    EXPECT_EQ(yes.exitCode, 0) << yes.err;
    EXPECT_EQ(yes.out, "removed=1\n");
    EXPECT_EQ(count("SELECT count(*) FROM ATHLETE WHERE Athlete = 2"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM ATHLETE"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM RESULT WHERE ATHLETE = 1"), 0);

    auto unknown = test::runCli({"--yes", "purge", "results", file, "--team", "XYZ"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.err.find("There is no team with the code XYZ"), std::string::npos) << unknown.err;
}

TEST_F(PurgeCli, ListAndPurgeMeets) {
    auto all = test::runCli({"purge", "list-meets", file});
    EXPECT_EQ(all.exitCode, 0) << all.err;
    EXPECT_EQ(all.out, "meet\tstart\tname\n2\t2024-06-01\tSummer\n1\t2023-04-01\tSpring\n");
    auto typed = test::runCli({"purge", "list-meets", file, "--since", "2023-01-01", "--until", "2023-12-31",
                               "--type", "HS"});
    EXPECT_EQ(typed.out, "meet\tstart\tname\n1\t2023-04-01\tSpring\n");
    auto none = test::runCli({"purge", "list-meets", file, "--since", "2025-01-01", "--until", "2024-01-01"});
    EXPECT_EQ(none.out, "meet\tstart\tname\n");
    EXPECT_NE(none.err.find("No meets fit your criteria."), std::string::npos);

    auto purged = test::runCli({"--yes", "purge", "meets", file, "--meet", "1"});
    EXPECT_EQ(purged.exitCode, 0) << purged.err;
    EXPECT_EQ(purged.out, "removed=1\n");
    EXPECT_NE(purged.err.find("1 meet(s) removed."), std::string::npos) << purged.err;
    EXPECT_EQ(count("SELECT count(*) FROM RESULT"), 1);
    EXPECT_EQ(count("SELECT RANK FROM RESULT"), 1);
}

}  // namespace
}  // namespace sk
