#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "core/db/database.h"
#include "support/pdf_text.h"
#include "support/run_cli.h"
#include "support/temp_home.h"

namespace sk {
namespace {

// A team with three athletes, two meets with team places, a 100 m with places and points, and a
// relay of the three.
class MeetReportCommands : public ::testing::Test {
protected:
    MeetReportCommands() {
        const auto created = test::runCli({"db", "create", file});
        EXPECT_EQ(created.exitCode, 0) << created.err;
        auto db = Database::open(file, "8qW-zor");
        db.exec("INSERT INTO TEAM (Team, TCode, TName) VALUES (1, 'WHS', 'Westside High')");
        db.exec("INSERT INTO ATHLETE (Athlete, Team, Last, First, Sex) VALUES (1, 1, 'Ruiz', 'Ana', 'F'), "
                "(2, 1, 'Bell', 'Cora', 'F'), (3, 1, 'Diaz', 'Eva', 'F')");
        db.exec("INSERT INTO MEET (MEET, MNAME, START, \"END\", OUT_DOOR, MEET_KIND, MEET_PLACE, "
                "MEET_PLACE_WOMEN, TEAMS_IN) VALUES (1, 'County Champs', '2026-05-02', '2026-05-02', 'O', 'T', 3, 2, 8), "
                "(2, 'Hill Run', '2026-09-12', '2026-09-12', 'O', 'C', 0, 1, 5)");
        db.exec("INSERT INTO MTEVENT (MTEVENT, MEET, MTEV, EVENT, DISTANCE, SEX, I_R, LO_HI, EVENT_YM) VALUES "
                "(1, 1, 1, 1, 100, 'F', 'I', 99, 'M'), (2, 1, 2, 19, 400, 'F', 'R', 99, 'M')");
        db.exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, F_P, MTEVENT, EVENT, DISTANCE, SORT_ID, PLACE, "
                "POINTS, MARK_YD, RANK) VALUES (1, 1, 'I', 1, 1250, 'F', 1, 1, 100, 1250, 1, 1000, 'M', 1), "
                "(1, 2, 'I', 1, 1290, 'F', 1, 1, 100, 1290, 2, 800, 'M', 1), "
                "(1, 3, 'I', 1, 1310, 'F', 1, 1, 100, 1310, 4, 500, 'M', 1)");
        db.exec("INSERT INTO RELAY (RELAY, MEET, TEAM, LETTER, SEX, EVENT, DISTANCE, \"ATH(1)\", \"ATH(2)\", "
                "\"ATH(3)\") VALUES (7, 1, 1, 'A', 'F', 19, 400, 1, 2, 3)");
        db.exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, F_P, MTEVENT, EVENT, DISTANCE, SORT_ID, PLACE, "
                "POINTS, MARK_YD) VALUES (1, 7, 'R', 1, 5200, 'F', 2, 19, 400, 5200, 1, 2000, 'M')");
    }

    test::TempHome home;
    std::string file = (home / "club.mdb").string();
};

TEST_F(MeetReportCommands, HighPointsWinLossAndCombinedAsPdfAndCsv) {
    const auto places = home / "places.csv";
    auto run = test::runCli({"report", "high-points", file, "--by-place", "10,8,6,0,4", "--csv", places.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto rows = test::readFile(places);
    EXPECT_NE(rows.find("Ruiz"), std::string::npos) << rows;
    EXPECT_EQ(rows.find("Diaz"), std::string::npos) << rows;  // fourth place scores nothing

    const auto pdf = home / "points.pdf";
    run = test::runCli({"report", "high-points", file, "--relay-quarter", "--top", "2", "--pdf", pdf.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto text = test::pdfText(pdf);
    EXPECT_NE(text.find("High Point Report"), std::string::npos) << text;
    EXPECT_NE(text.find("15.00"), std::string::npos) << text;  // 10 + a quarter of 20
    EXPECT_NE(text.find("13.00"), std::string::npos) << text;
    EXPECT_EQ(text.find("Diaz"), std::string::npos) << text;

    const auto winLoss = home / "winloss.pdf";
    run = test::runCli({"report", "win-loss", file, "--sex", "women", "--pdf", winLoss.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    text = test::pdfText(winLoss);
    EXPECT_NE(text.find("Meet Win/Loss Report"), std::string::npos) << text;
    EXPECT_NE(text.find("Hill Run"), std::string::npos) << text;
    EXPECT_NE(text.find("CC"), std::string::npos) << text;

    run = test::runCli({"report", "win-loss", file, "--kind", "R", "--csv", (home / "none.csv").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("No Meets for current selection criteria."), std::string::npos) << run.err;

    run = test::runCli({"report", "combined", file, "--csv", (home / "none.csv").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("No Results to Report."), std::string::npos) << run.err;
}

TEST_F(MeetReportCommands, MeetResultsAndLabelsOfAMeet) {
    const auto csv = home / "results.csv";
    auto run = test::runCli({"report", "meet-results", file, "--meet", "1", "--layout", "both", "--csv", csv.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto rows = test::readFile(csv);
    EXPECT_NE(rows.find("Cora Bell"), std::string::npos) << rows;
    EXPECT_NE(rows.find("Westside High A:"), std::string::npos) << rows;

    const auto labels = home / "labels.pdf";
    run = test::runCli({"report", "labels-award", file, "--meet", "1", "--places", "2", "--pdf", labels.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto text = test::pdfText(labels);
    EXPECT_NE(text.find("1st Place"), std::string::npos) << text;
    EXPECT_NE(text.find("2nd Place"), std::string::npos) << text;
    EXPECT_EQ(text.find("Eva Diaz"), std::string::npos) << text;

    run = test::runCli({"report", "labels-participation", file, "--meet", "1", "--places", "2", "--csv", csv.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    rows = test::readFile(csv);
    EXPECT_NE(rows.find("Eva Diaz"), std::string::npos) << rows;
    EXPECT_EQ(rows.find("Ana Ruiz"), std::string::npos) << rows;

    run = test::runCli({"report", "meet-results", file, "--meet", "99", "--csv", csv.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Meet Information not found."), std::string::npos) << run.err;
}

TEST_F(MeetReportCommands, GoalSetReplacesAndListShowsTheBest) {
    auto run = test::runCli({"goal", "set", file, "--athlete", "1", "--event", "1", "--distance", "100", "12.9"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    run = test::runCli({"goal", "set", file, "--athlete", "1", "--event", "1", "--distance", "100", "12.3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("goal=12.30\n"), std::string::npos) << run.out;
    run = test::runCli({"goal", "list", file, "--athlete", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "event\tdistance\tsex\tname\tgoal\tbest\n1\t100\tF\t100m Dash\t12.30\t12.50\n");

    run = test::runCli({"goal", "set", file, "--athlete", "1", "--event", "1", "--distance", "100", "abc"});
    EXPECT_EQ(run.exitCode, 1);

    const auto pdf = home / "goals.pdf";
    run = test::runCli({"report", "goals", file, "--athlete", "1", "--pdf", pdf.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto text = test::pdfText(pdf);
    EXPECT_NE(text.find("Goals Report"), std::string::npos) << text;
    EXPECT_NE(text.find("12.30"), std::string::npos) << text;
    EXPECT_NE(text.find("12.50"), std::string::npos) << text;
    run = test::runCli({"report", "goals", file, "--athlete", "2", "--pdf", pdf.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("No Goals to Report."), std::string::npos) << run.err;
}

}  // namespace
}  // namespace sk
