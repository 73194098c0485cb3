#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "core/db/database.h"
#include "core/db/transaction.h"
#include "support/pdf_text.h"
#include "support/run_cli.h"
#include "support/temp_home.h"

namespace sk {
namespace {

int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class ReportCommands : public ::testing::Test {
protected:
    ReportCommands() {
        const auto created = test::runCli({"db", "create", file});
        EXPECT_EQ(created.exitCode, 0) << created.err;
    }

    // Three teams of 50 athletes each (two of them inactive), written straight into the file.
    void addAthletes() {
        auto db = Database::open(file, "8qW-zor");
        Transaction transaction(db);
        const char* teams[][2] = {{"WHS", "Westside High"}, {"EHS", "Eastside High"}, {"NHS", "Northside High"}};
        for (int t = 0; t < 3; ++t) {
            db.exec("INSERT INTO TEAM (Team, TCode, TName) VALUES (?, ?, ?)", t + 1, teams[t][0], teams[t][1]);
            for (int a = 0; a < 50; ++a)
                db.exec("INSERT INTO ATHLETE (Team, Last, First, Sex, Birth, Class, \"Group\", Inactive) "
                        "VALUES (?, ?, ?, ?, ?, 'SO', 'G', ?)",
                        t + 1, "Runner" + std::to_string(100 + a), "Pat", a % 2 ? "F" : "M", "2010-05-0" + std::to_string(1 + a % 9),
                        a >= 48 ? 1 : 0);
        }
        transaction.commit();
    }

    test::TempHome home;
    std::string file = (home / "club.mdb").string();
};

TEST_F(ReportCommands, CodesReportAsCsvHtmlAndPdf) {
    const auto csv = home / "codes.csv";
    const auto run = test::runCli({"report", "codes", file, "--csv", csv.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("file=" + csv.string() + "\n"), std::string::npos);
    EXPECT_NE(run.out.find("pages=1\n"), std::string::npos);
    const auto rows = test::readFile(csv);
    EXPECT_TRUE(rows.starts_with("Abbr,Desc,Code,Type\r\n")) << rows;
    EXPECT_EQ(occurrences(rows, "\r\n"), 14);  // the header and the 13 codes a new database has
    EXPECT_NE(rows.find("FR,Freshman,"), std::string::npos);

    const auto html = home / "codes.html";
    ASSERT_EQ(test::runCli({"report", "codes", file, "--html", html.string()}).exitCode, 0);
    EXPECT_NE(test::readFile(html).find("Codes Report"), std::string::npos);

    const auto pdf = home / "codes.pdf";
    const auto printed = test::runCli({"report", "codes", file, "--pdf", pdf.string(), "--paper", "A4"});
    ASSERT_EQ(printed.exitCode, 0) << printed.err;
    const auto text = test::pdfText(pdf);
    EXPECT_NE(text.find("Codes Report"), std::string::npos) << text;
    EXPECT_NE(text.find("Freshman"), std::string::npos);
    EXPECT_NE(text.find("Page 1 of 1"), std::string::npos);
}

TEST_F(ReportCommands, NoCodesNoFileAndOutputsAreExclusive) {
    {
        auto db = Database::open(file, "8qW-zor");
        db.exec("DELETE FROM CODE");
    }
    const auto pdf = home / "codes.pdf";
    const auto run = test::runCli({"report", "codes", file, "--pdf", pdf.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("No codes to report"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(pdf));

    const std::vector<std::vector<std::string>> badUsage = {
        {"report", "codes", file},
        {"report", "codes", file, "--csv", "a.csv", "--html", "a.html"},
        {"report", "roster", file, "--csv", "a.csv", "--sex", "X"},
    };
    for (const auto& args : badUsage) EXPECT_EQ(test::runCli(args).exitCode, 2) << args.back();
}

TEST_F(ReportCommands, RosterOverThreePagesWithEveryTeam) {
    addAthletes();
    const auto pdf = home / "roster.pdf";
    const auto run = test::runCli({"report", "roster", file, "--pdf", pdf.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto pagesAt = run.out.find("pages=");
    ASSERT_NE(pagesAt, std::string::npos) << run.out;
    const int pages = std::stoi(run.out.substr(pagesAt + 6));
    EXPECT_GE(pages, 3);
    const auto text = test::pdfText(pdf);
    EXPECT_NE(text.find("Team Roster"), std::string::npos);
    for (auto team : {"Westside High", "Eastside High", "Northside High"}) EXPECT_NE(text.find(team), std::string::npos) << team;
    const auto pageCount = std::to_string(pages);
    EXPECT_NE(text.find("Page " + pageCount + " of " + pageCount), std::string::npos);
    EXPECT_NE(text.find("(continued)"), std::string::npos);
    EXPECT_EQ(occurrences(text, "Runner149"), 0);  // inactive athletes are left out unless asked for
    EXPECT_EQ(occurrences(text, "Runner147"), 3);

    // The filters reach the list: one team, girls, both active and inactive.
    const auto csv = home / "roster.csv";
    ASSERT_EQ(test::runCli({"report", "roster", file, "--csv", csv.string(), "--team", "ehs", "--sex", "F",
                            "--status", "both"})
                  .exitCode,
              0);
    const auto rows = test::readFile(csv);
    EXPECT_EQ(occurrences(rows, "\r\n"), 26);
    EXPECT_EQ(occurrences(rows, "EHS,"), 25);

    const auto none = test::runCli({"report", "labels", file, "--csv", csv.string(), "--birth-month", "12"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.err.find("No athletes to report"), std::string::npos);
    const auto unknown = test::runCli({"report", "contacts", file, "--csv", csv.string(), "--team", "XYZ"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.err.find("There is no team with the code XYZ"), std::string::npos);
}

}  // namespace
}  // namespace sk
