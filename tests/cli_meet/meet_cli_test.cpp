#include <gtest/gtest.h>

#include "core/app/session.h"
#include "core/db/database.h"
#include "support/run_cli.h"
#include "support/temp_home.h"

namespace sk {
namespace {

// A team database with one athlete, one meet, result events 100 m (keys 1 and 2) and long jump (3),
// and an entry event 100 m (key 1).
class MeetCli : public ::testing::Test {
protected:
    MeetCli() {
        EXPECT_EQ(test::runCli({"db", "create", file}).exitCode, 0);
        auto db = Database::open(file, session().password());
        db.exec("INSERT INTO TEAM (Team, TCode) VALUES (1, 'WHS')");
        db.exec("INSERT INTO ATHLETE (Athlete, Team, First, Last, Sex) VALUES (1, 1, 'Ana', 'Ruiz', 'F')");
        db.exec("INSERT INTO MEET (MEET, MNAME, START) VALUES (1, 'Spring', '2024-04-01')");
        db.exec("INSERT INTO MTEVENT (MEET, MTEV, EVENT, DISTANCE, EVENT_YM, SEX, LO_HI, I_R) VALUES "
                "(1, 1, 1, 100, 'M', 'F', 99, 'I'), (1, 2, 1, 100, 'M', 'F', 99, 'I'), "
                "(1, 3, 11, 0, 'M', 'F', 99, 'I')");
        db.exec("INSERT INTO MTEVENTE (MEET, MTEV, EVENT, DISTANCE, EVENT_YM, SEX, LO_HI, I_R) VALUES "
                "(1, 1, 1, 100, 'M', 'F', 99, 'I')");
    }
    test::CliResult result(std::vector<std::string> values, const std::string& meetEvent = "1") {
        std::vector<std::string> args{"result", "set", file, "--meet", "1", "--event", meetEvent, "--athlete", "1"};
        args.insert(args.end(), values.begin(), values.end());
        return test::runCli(args);
    }

    test::TempHome home;
    std::string file = (home / "team.mdb").string();
};

TEST_F(MeetCli, ResultSetStoresMarksPlacesPointsAndWind) {
    auto first = result({"11.00"});
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, "result=1\nscore=1100\nunit=M\ntiming=A\nspecial=0\nsort_id=1100\nrank=1\nplace=0\n"
                         "points=0\nwind=NWI\n");
    ASSERT_EQ(result({"10.90"}, "2").exitCode, 0);
    auto extras = result({"--place", "3", "--points", "2.5", "--wind", "+1.5"});
    EXPECT_EQ(extras.exitCode, 0) << extras.err;
    EXPECT_EQ(extras.out, "result=1\nscore=1100\nunit=M\ntiming=A\nspecial=0\nsort_id=1100\nrank=2\nplace=3\n"
                          "points=250\nwind=+1.5\n");
    auto dq = result({"DQ"}, "2");
    EXPECT_NE(dq.out.find("special=1\n"), std::string::npos) << dq.out;
    EXPECT_NE(dq.out.find("rank=9999\n"), std::string::npos) << dq.out;

    auto noResult = result({"--place", "1"}, "3");
    EXPECT_EQ(noResult.exitCode, 1);
    EXPECT_NE(noResult.err.find("You must enter a result before assigning a place."), std::string::npos);
    EXPECT_EQ(result({}).exitCode, 2);
    auto otherMeet = test::runCli({"result", "set", file, "--meet", "2", "--event", "1", "--athlete", "1", "11.00"});
    EXPECT_EQ(otherMeet.exitCode, 1);
    EXPECT_NE(otherMeet.err.find("That event does not belong to the meet."), std::string::npos);
}

TEST_F(MeetCli, RerankPutsEveryRankRight) {
    ASSERT_EQ(result({"11.00"}).exitCode, 0);
    ASSERT_EQ(result({"10.90"}, "2").exitCode, 0);
    Database::open(file, session().password()).exec("UPDATE RESULT SET RANK = 7");
    ASSERT_EQ(test::runCli({"rerank", file}).exitCode, 0);
    auto db = Database::open(file, session().password());
    EXPECT_EQ(db.scalarInt("SELECT RANK FROM RESULT WHERE RESULT = 1"), 2);
    EXPECT_EQ(db.scalarInt("SELECT RANK FROM RESULT WHERE RESULT = 2"), 1);
}

TEST_F(MeetCli, EntrySetStoresTheSeedAndSaysWhyItRefusesOne) {
    auto seed = test::runCli({"entry", "set", file, "--meet", "1", "--event", "1", "--athlete", "1", "11.05"});
    EXPECT_EQ(seed.exitCode, 0) << seed.err;
    EXPECT_EQ(seed.out, "entry=1\nscore=1105\nunit=M\ntiming=A\nno_time=no\nexhibition=\ntext=11.05\n");
    const struct {
        const char* athlete;
        const char* typed;
        const char* message;
    } refusals[] = {
        {"1", "4.99", "Time entered is too low."},
        {"1", "11,05", "Invalid Mark"},
        {"1", "fast", "Invalid Mark"},
        {"9", "11.05", "That athlete does not exist."},
    };
    for (const auto& r : refusals) {
        auto refused =
            test::runCli({"entry", "set", file, "--meet", "1", "--event", "1", "--athlete", r.athlete, r.typed});
        EXPECT_EQ(refused.exitCode, 1) << r.typed;
        EXPECT_NE(refused.err.find(r.message), std::string::npos) << r.typed << ": " << refused.err;
    }
}

TEST_F(MeetCli, BestTakesTheLongestJumpWhateverItsUnit) {
    ASSERT_EQ(result({"5.20"}, "3").exitCode, 0);
    {
        auto db = Database::open(file, session().password());
        db.exec("INSERT INTO MEET (MEET, MNAME, START) VALUES (2, 'Summer', '2024-06-01')");
        db.exec("INSERT INTO MTEVENT (MEET, MTEV, EVENT, DISTANCE, EVENT_YM, SEX, LO_HI, I_R) VALUES "
                "(2, 1, 11, 0, 'E', 'F', 99, 'I')");
    }
    const auto english =
        test::runCli({"result", "set", file, "--meet", "2", "--event", "4", "--athlete", "1", "17-02.00"});
    ASSERT_EQ(english.exitCode, 0) << english.err;
    for (const char* unit : {"M", "E"}) {
        auto best = test::runCli({"best", file, "--athlete", "1", "--event", "11", "--distance", "0", "--unit", unit});
        EXPECT_EQ(best.exitCode, 0) << best.err;
        EXPECT_EQ(best.out, "found=yes\nscore=-20600\ntext=17-02.00\nunit=E\ntiming=\nsort_id=-5232\nmeet=2\n") << unit;
    }
    auto none = test::runCli({"best", file, "--athlete", "1", "--event", "1", "--distance", "400"});
    EXPECT_EQ(none.out, "found=no\nscore=0\ntext=\nunit=\ntiming=\nsort_id=99999999\nmeet=0\n");
}

}  // namespace
}  // namespace sk
