#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/db/database.h"
#include "core/db/transaction.h"
#include "support/run_cli.h"
#include "support/temp_home.h"

namespace sk {
namespace {

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lines of a CSV after the header, each cut down to the columns named.
std::vector<std::string> csvColumns(const std::filesystem::path& csv, const std::vector<std::string>& wanted) {
    std::istringstream in(readAll(csv));
    std::string line;
    std::getline(in, line);
    const auto split = [](std::string text) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        std::vector<std::string> cells;
        std::stringstream parts(text);
        for (std::string cell; std::getline(parts, cell, ',');) cells.push_back(cell);
        return cells;
    };
    const auto header = split(line);
    std::vector<std::size_t> at;
    for (const auto& name : wanted) at.push_back(std::size_t(std::find(header.begin(), header.end(), name) - header.begin()));
    std::vector<std::string> rows;
    while (std::getline(in, line)) {
        const auto cells = split(line);
        std::string row;
        for (const auto i : at) row += (i < cells.size() ? cells[i] : "?") + "|";
        rows.push_back(row);
    }
    return rows;
}

class TopMarksCommand : public ::testing::Test {
protected:
    TopMarksCommand() {
        EXPECT_EQ(test::runCli({"db", "create", file}).exitCode, 0);
        fill();
        EXPECT_EQ(test::runCli({"rerank", file}).exitCode, 0);
    }

    void fill() {
        auto db = Database::open(file, "8qW-zor");
        Transaction transaction(db);
        db.exec("INSERT INTO TEAM (Team, TCode, TName) VALUES (1, 'WHS', 'Westside High')");
        db.exec("INSERT INTO MEET (MEET, MNAME, START, OUT_DOOR) VALUES (1, 'Opener', '2026-04-01', 'O'), "
                "(2, 'County', '2026-05-01', 'O')");
        db.exec("INSERT INTO MTEVENT (MTEVENT, MEET, MTEV, EVENT, DISTANCE, EVENT_YM, SEX, LO_HI, I_R) VALUES "
                "(1, 1, 1, 1, 100, 'M', 'M', 99, 'I'), (2, 2, 1, 1, 100, 'M', 'M', 99, 'I')");
        const int marks[] = {1010, 1020, 1030, 1030, 1040};
        for (int a = 0; a < 5; ++a) {
            db.exec("INSERT INTO ATHLETE (Athlete, Team, Last, First, Sex) VALUES (?, 1, ?, 'Pat', 'M')", a + 1,
                    "Runner" + std::to_string(a + 1));
            db.exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, F_P, DISTANCE, EVENT, MTEVENT, SORT_ID, "
                    "MARK_YD, TIMING) VALUES (2, ?, 'I', 1, ?, 'F', 100, 1, 2, ?, 'M', 'A')",
                    a + 1, marks[a], marks[a]);
        }
        // The first runner's slower mark at the opener.
        db.exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, F_P, DISTANCE, EVENT, MTEVENT, SORT_ID, MARK_YD, "
                "TIMING) VALUES (1, 1, 'I', 1, 1050, 'F', 100, 1, 1, 1050, 'M', 'A')");
        transaction.commit();
    }

    test::TempHome home;
    std::string file = (home / "club.mdb").string();
};

TEST_F(TopMarksCommand, CsvListsTheTopThreeWithTheTieAndSavedReportsRunAgain) {
    const auto csv = home / "top.csv";
    const auto run = test::runCli({"report", "top-marks", file, "--top", "3", "--team", "WHS", "--csv", csv.string(),
                                   "--save", "Sprint top 3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> expected{"1|100m|Pat Runner1|10.10|1010|County|", "1|100m|Pat Runner2|10.20|1020|County|",
                                            "1|100m|Pat Runner3|10.30|1030|County|", "1|100m|Pat Runner4|10.30|1030|County|"};
    const std::vector<std::string> columns{"INTEVENT", "DISTANCE", "NAME", "SCORE", "CONVT", "MEET"};
    EXPECT_EQ(csvColumns(csv, columns), expected);

    const auto saved = test::runCli({"report", "saved", file});
    EXPECT_NE(saved.out.find("name=Sprint top 3"), std::string::npos) << saved.out;
    const auto again = home / "again.csv";
    const auto page = home / "page.htm";
    ASSERT_EQ(test::runCli({"report", "top-marks", file, "--load", "Sprint top 3", "--csv", again.string(), "--page",
                            page.string()})
                  .exitCode,
              0);
    EXPECT_EQ(csvColumns(again, columns), expected);
    const auto html = readAll(page);
    EXPECT_NE(html.find("<PRE>"), std::string::npos);
    EXPECT_NE(html.find("Pat Runner4"), std::string::npos);
    EXPECT_EQ(html.find("Runner5"), std::string::npos);
    EXPECT_EQ(test::runCli({"report", "saved", file, "--delete", "Sprint top 3"}).exitCode, 0);
    EXPECT_EQ(test::runCli({"report", "saved", file}).out.find("name="), std::string::npos);
}

TEST_F(TopMarksCommand, PdfOfTwoColumnsAndNothingToReport) {
    const auto pdf = home / "top.pdf";
    const auto run = test::runCli({"--yes", "report", "top-marks", file, "--columns", "2", "--best-only", "--pdf",
                                   pdf.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("pages=1"), std::string::npos);
    EXPECT_EQ(readAll(pdf).substr(0, 5), "%PDF-");

    const auto none = test::runCli({"report", "top-marks", file, "--sex", "F", "--csv", (home / "none.csv").string()});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.err.find("No results to report."), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(home / "none.csv"));
}

}  // namespace
}  // namespace sk
