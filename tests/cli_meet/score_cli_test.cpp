#include <gtest/gtest.h>

#include "core/app/session.h"
#include "core/db/database.h"
#include "support/run_cli.h"
#include "support/temp_home.h"

namespace sk {
namespace {

// A men's heptathlon (result event 1) with three of its sub-events: 60 m (2), long jump (3) and,
// as no table covers it, a hammer throw (4).
class ScoreCli : public ::testing::Test {
protected:
    ScoreCli() {
        EXPECT_EQ(test::runCli({"db", "create", file}).exitCode, 0);
        auto db = Database::open(file, session().password());
        db.exec("INSERT INTO TEAM (Team, TCode) VALUES (1, 'WHS')");
        db.exec("INSERT INTO ATHLETE (Athlete, Team, First, Last, Sex) VALUES (1, 1, 'Ben', 'Ames', 'M')");
        db.exec("INSERT INTO MEET (MEET, MNAME, START) VALUES (1, 'Indoor', '2024-02-01')");
        db.exec("INSERT INTO MTEVENT (MTEVENT, MEET, MTEV, MTEVX, EVENT, DISTANCE, EVENT_YM, SEX, LO_HI, I_R, "
                "MultiEventID) VALUES (1, 1, 1, '', 24, 0, 'M', 'M', 99, 'I', 0), "
                "(2, 1, 1, '1', 1, 60, 'M', 'M', 99, 'I', 1), (3, 1, 1, '2', 11, 0, 'M', 'M', 99, 'I', 1), "
                "(4, 1, 1, '3', 15, 0, 'M', 'M', 99, 'I', 1)");
    }
    test::CliResult store(const std::string& meetEvent, const std::string& mark) {
        return test::runCli({"result", "set", file, "--meet", "1", "--event", meetEvent, "--athlete", "1", mark});
    }
    std::string markPoints(std::vector<std::string> args) {
        args.insert(args.begin(), {"score", "mark"});
        const auto run = test::runCli(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out;
    }

    test::TempHome home;
    std::string file = (home / "team.mdb").string();
};

TEST_F(ScoreCli, ScoreCombinedTotalsTheSubEventsAndNamesThoseWithoutATable) {
    ASSERT_EQ(store("1", "1").exitCode, 0);
    ASSERT_EQ(store("2", "7.24").exitCode, 0);
    ASSERT_EQ(store("3", "23-03.50").exitCode, 0);  // 7.0993 m, scored as 7.09 m
    ASSERT_EQ(store("4", "50.00").exitCode, 0);
    const std::string sprint = markPoints({"--event", "1", "--distance", "60", "--sex", "M", "7.24"});
    const std::string jump = markPoints({"--event", "11", "--distance", "0", "--sex", "M", "7.09"});
    ASSERT_EQ(sprint, "points=799\n");
    const int total = std::stoi(sprint.substr(7)) + std::stoi(jump.substr(7));

    const auto run = test::runCli({"score", "combined", file, "--result", "1"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "result=1\npoints=" + std::to_string(total) +
                           "\nmark_set=yes\nletter\tevent\tresult\tpoints\tsource\n1\t60m Dash\t2\t799\tcomputed\n"
                           "2\tLong Jump\t3\t" + jump.substr(7, jump.size() - 8) + "\tcomputed\n3\tHammer\t4\t0\tno table\n");
    EXPECT_NE(run.err.find("No scoring table covers: Hammer"), std::string::npos) << run.err;

    const auto meet = test::runCli({"score", "meet", file, "--meet", "1"});
    EXPECT_EQ(meet.exitCode, 0) << meet.err;
    EXPECT_EQ(meet.out, "result\tathlete\tpoints\tmark_set\n1\t1\t" + std::to_string(total) + "\tyes\n");

    const auto notCombined = test::runCli({"score", "combined", file, "--result", "2"});
    EXPECT_EQ(notCombined.exitCode, 1);
    EXPECT_NE(notCombined.err.find("That result is not the result of a combined event."), std::string::npos);
}

TEST_F(ScoreCli, ScoreMarkAdjustsHandTimesAndRefusesEventsWithoutATable) {
    EXPECT_EQ(markPoints({"--event", "1", "--distance", "100", "--sex", "M", "10.00"}), "points=1096\n");
    EXPECT_EQ(markPoints({"--event", "1", "--distance", "100", "--sex", "M", "10.8h"}),
              markPoints({"--event", "1", "--distance", "100", "--sex", "M", "11.04"}));
    EXPECT_EQ(markPoints({"--event", "9", "--distance", "0", "--sex", "F", "DQ"}), "points=0\n");

    const auto hammer = test::runCli({"score", "mark", "--event", "15", "--distance", "0", "--sex", "M", "60.00"});
    EXPECT_EQ(hammer.exitCode, 1);
    EXPECT_NE(hammer.err.find("No scoring table covers this event."), std::string::npos);
    EXPECT_EQ(test::runCli({"score", "mark", "--event", "1", "--distance", "100", "--sex", "X", "10.00"}).exitCode, 2);
}

}  // namespace
}  // namespace sk
