// export and import ev1 through the real command-line program.

#include <gtest/gtest.h>

#include "core/app/session.h"
#include "core/backup/zip_archive.h"
#include "core/db/database.h"
#include "support/meet_event_writer.h"
#include "support/run_cli.h"
#include "support/temp_home.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

class ExchangeCli : public ::testing::Test {
protected:
    ExchangeCli() {
        EXPECT_EQ(test::runCli({"db", "create", file}).exitCode, 0);
        fs::create_directories(out);
        auto db = Database::open(file, session().password());
        db.exec("INSERT INTO TEAM (Team, TCode, TName) VALUES (1, 'WHS', 'West High'), (2, 'EHS', 'East High')");
        db.exec("INSERT INTO ATHLETE (Athlete, Team, First, Last, Sex, Inactive) VALUES (1, 1, 'Ana', 'Ruiz', 'F', 0), "
                "(2, 2, 'Ben', 'Cole', 'M', 1)");
        db.exec("INSERT INTO MEET (MEET, MNAME, START, OUT_DOOR) VALUES (1, 'Spring', '2024-04-01', 'O')");
        db.exec("INSERT INTO MTEVENT (MTEVENT, MEET, MTEV, EVENT, DISTANCE, EVENT_YM, SEX, LO_HI, I_R) VALUES "
                "(1, 1, 1, 1, 100, 'M', 'F', 99, 'I')");
        db.exec("INSERT INTO MTEVENTE (MTEVENT, MEET, MTEV, EVENT, DISTANCE, EVENT_YM, SEX, LO_HI, I_R) VALUES "
                "(1, 1, 1, 1, 100, 'M', 'F', 99, 'I')");
        db.exec("INSERT INTO ENTRY (Meet, Team, Athlete, I_R, MtEvent, Score) VALUES (1, 1, 1, 'I', 1, 1250)");
        db.exec("INSERT INTO RESULT (MEET, TEAM, ATHLETE, I_R, MTEVENT, EVENT, DISTANCE, SCORE, SORT_ID, F_P, RANK, "
                "MARK_YD) VALUES (1, 1, 1, 'I', 1, 1, 100, 1230, 1230, 'F', 1, 'M')");
    }

    test::TempHome home;
    std::string file = (home / "team.mdb").string();
    fs::path out = home / "out";
};

TEST_F(ExchangeCli, ExportsPrintTheZipTheyWrote) {
    const struct {
        std::vector<std::string> args;
        std::string zip;
    } cases[] = {
        {{"export", "entries", file, "--meet", "1"}, "WHS-Entries001.ZIP"},
        {{"export", "roster", file, "--team", "ehs"}, "EHS-Roster001.ZIP"},
        {{"export", "results", file, "--meet", "1"}, "WHS-Results001.ZIP"},
        {{"export", "best", file, "--outdoor", "--since", "2024-01-01"}, "WHS-Best001.ZIP"},
    };
    for (const auto& c : cases) {
        auto args = c.args;
        args.insert(args.end(), {"--to", out.string()});
        const auto run = test::runCli(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, "path=" + (out / c.zip).string() + "\n");
        EXPECT_TRUE(backup::ZipReader::open(out / c.zip)) << c.zip;
    }

    const auto fields = test::runCli({"export", "athlete-fields", file, "--fields", "LAST,FIRST,TEAM", "--active",
                                      "--to", out.string()});
    EXPECT_EQ(fields.exitCode, 0) << fields.err;
    EXPECT_EQ(test::readFile(out / "SKAthleteFields-01.csv"), "Last,First,Team\r\nRuiz,Ana,WHS\r\n");

    const auto neither = test::runCli({"export", "best", file, "--to", out.string()});
    EXPECT_EQ(neither.exitCode, 1);
    EXPECT_NE(neither.err.find("Please select either Indoor or Outdoor."), std::string::npos) << neither.err;
    EXPECT_EQ(test::runCli({"export", "best", file, "--indoor", "--outdoor", "--to", out.string()}).exitCode, 2);
}

TEST_F(ExchangeCli, ImportEv1FromAZip) {
    const fs::path zip = home / "meet.zip";
    ASSERT_TRUE(backup::writeZip(zip, {backup::ZipMember::fromBytes("krmx0418.ev1",
                                                                    test::meetEventLine(test::springRelays()) + "\r\n")}));
    const auto run = test::runCli({"import", "ev1", file, zip.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "meet=2\n");
    {
        auto db = Database::open(file, session().password());
        EXPECT_EQ(db.scalarInt("SELECT count(*) FROM MTEVENTE WHERE MEET = 2"), 2);
    }

    const auto again = test::runCli({"import", "ev1", file, zip.string()});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("There is already an existing meet with start date of: "), std::string::npos);
}

}  // namespace
}  // namespace sk
