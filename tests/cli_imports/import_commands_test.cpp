// import results|entries|report through the real command-line program: a club's export read into a
// new database, and the file report written as CSV.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/app/session.h"
#include "core/db/database.h"
#include "support/run_cli.h"
#include "support/temp_home.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

class ImportCli : public ::testing::Test {
protected:
    ImportCli() {
        EXPECT_EQ(test::runCli({"db", "create", source}).exitCode, 0);
        EXPECT_EQ(test::runCli({"db", "create", target}).exitCode, 0);
        fs::create_directories(out);
        auto db = Database::open(source, session().password());
        db.exec("INSERT INTO TEAM (Team, TCode, TName) VALUES (1, 'WHS', 'West High')");
        db.exec("INSERT INTO ATHLETE (Athlete, Team, First, Last, Sex) VALUES (1, 1, 'Ana', 'Ruiz', 'F')");
        db.exec("INSERT INTO MEET (MEET, MNAME, START, OUT_DOOR) VALUES (1, 'Spring', '2024-04-01', 'O')");
        db.exec("INSERT INTO MTEVENT (MTEVENT, MEET, MTEV, EVENT, DISTANCE, EVENT_YM, SEX, LO_HI, I_R) VALUES "
                "(1, 1, 1, 1, 100, 'M', 'F', 99, 'I')");
        db.exec("INSERT INTO MTEVENTE (MTEVENT, MEET, MTEV, EVENT, DISTANCE, EVENT_YM, SEX, LO_HI, I_R) VALUES "
                "(1, 1, 1, 1, 100, 'M', 'F', 99, 'I')");
        db.exec("INSERT INTO ENTRY (Meet, Team, Athlete, I_R, MtEvent, Score, English) "
                "VALUES (1, 1, 1, 'I', 1, 1250, 'M')");
        db.exec("INSERT INTO RESULT (MEET, TEAM, ATHLETE, I_R, MTEVENT, EVENT, DISTANCE, SCORE, SORT_ID, F_P, RANK, "
                "MARK_YD, TIMING) VALUES (1, 1, 1, 'I', 1, 1, 100, 1230, 1230, 'F', 1, 'M', 'A')");
    }

    std::string exported(const std::string& kind) {
        const auto run = test::runCli({"export", kind, source, "--meet", "1", "--to", out.string()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out.substr(run.out.find('=') + 1, run.out.find('\n') - run.out.find('=') - 1);
    }

    test::TempHome home;
    std::string source = (home / "source.mdb").string();
    std::string target = (home / "target.mdb").string();
    fs::path out = home / "out";
};

TEST_F(ImportCli, ResultsAndEntriesOfAZipComeIntoANewDatabase) {
    const std::string results = exported("results");
    const auto run = test::runCli({"import", "results", target, results});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("complete=yes\nmeets_added=1\nteams_added=1\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("athletes_added=1\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("results_added=1\n"), std::string::npos) << run.out;

    const auto again = test::runCli({"import", "results", target, results});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_NE(again.out.find("results_kept=1\n"), std::string::npos) << again.out;
    EXPECT_NE(again.out.find("exceptions="), std::string::npos) << again.out;

    const auto entries = test::runCli({"--yes", "import", "entries", target, exported("entries")});
    EXPECT_EQ(entries.exitCode, 0) << entries.err;
    EXPECT_NE(entries.out.find("entries=1\n"), std::string::npos) << entries.out;

    auto db = Database::open(target, session().password());
    EXPECT_EQ(db.scalarInt("SELECT COUNT(*) FROM RESULT WHERE RANK = 1"), 1);
    EXPECT_EQ(db.scalarInt("SELECT Score FROM ENTRY"), 1250);
}

TEST_F(ImportCli, TheFileReportListsTheFileAsCsvAndABadFileIsRefused) {
    const std::string csv = (out / "file.csv").string();
    const auto run = test::runCli({"import", "report", target, exported("results"), "--csv", csv});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::ifstream in(csv);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Ruiz,Ana"), std::string::npos) << text.str();

    const fs::path bad = home / "bad.tcl";
    std::ofstream(bad) << "A1 not an interchange line\r\n";
    const auto refused = test::runCli({"import", "results", target, bad.string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("is not a candidate for import."), std::string::npos) << refused.err;
}

}  // namespace
}  // namespace sk
