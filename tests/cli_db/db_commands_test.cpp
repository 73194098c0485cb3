#include <gtest/gtest.h>

#include <sstream>

#include "support/run_cli.h"
#include "support/temp_home.h"

namespace sk {
namespace {

// The table lines of `db info`: everything after the "table<TAB>rows" header.
std::vector<std::string> tableLines(const std::string& out) {
    std::istringstream in(out);
    std::vector<std::string> lines;
    bool inTable = false;
    for (std::string line; std::getline(in, line);) {
        if (inTable) lines.push_back(line);
        if (line == "table\trows") inTable = true;
    }
    return lines;
}

TEST(DbCommands, CreateThenInfoListsEveryTable) {
    test::TempHome home;
    const auto file = (home / "club.mdb").string();
    const auto created = test::runCli({"db", "create", file});
    ASSERT_EQ(created.exitCode, 0) << created.err;
    EXPECT_EQ(created.out, "database=" + file + "\n");

    const auto info = test::runCli({"db", "info", file});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(info.out.find("tables=29\n"), std::string::npos);
    const auto lines = tableLines(info.out);
    ASSERT_EQ(lines.size(), 29u);
    for (auto line : {"COACHES\t0", "CODE\t13", "CUSTOMLAYOUTFIELDS\t71", "RECORDS\t0", "TMREG\t12"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;

    const auto again = test::runCli({"db", "create", file});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("A file of that name exists already: " + file), std::string::npos);
}

TEST(DbCommands, OpenRefusesWhatIsNotATeamDatabaseAndRepairCompacts) {
    test::TempHome home;
    const auto notes = (home / "notes.mdb").string();
    test::writeFile(notes, "");
    const auto refused = test::runCli({"db", "open", notes});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("Not a valid STRIDEKEEPER Database."), std::string::npos);

    const auto file = (home / "club.mdb").string();
    ASSERT_EQ(test::runCli({"db", "create", file}).exitCode, 0);
    const auto opened = test::runCli({"db", "open", file});
    EXPECT_EQ(opened.exitCode, 0);
    EXPECT_NE(opened.out.find("name=club\n"), std::string::npos);

    const auto repaired = test::runCli({"db", "repair", file});
    EXPECT_EQ(repaired.exitCode, 0) << repaired.err;
    EXPECT_NE(repaired.err.find("Database Optimization Completed."), std::string::npos);

    EXPECT_EQ(test::runCli({"db"}).exitCode, 2);
    EXPECT_EQ(test::runCli({"db", "open"}).exitCode, 2);
}

}  // namespace
}  // namespace sk
