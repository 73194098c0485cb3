#include <gtest/gtest.h>

#include <filesystem>

#include "core/app/session.h"
#include "core/db/database.h"
#include "support/run_cli.h"
#include "support/temp_home.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

class BackupCli : public ::testing::Test {
protected:
    BackupCli() {
        EXPECT_EQ(test::runCli({"db", "create", file}).exitCode, 0);
        auto db = Database::open(file, session().password());
        db.exec("INSERT INTO TEAM (Team, TCode, TName) VALUES (1, 'WHS', 'Westdale')");
        fs::create_directories(backups);
        fs::create_directories(elsewhere);
    }

    std::int64_t teams(const fs::path& database) {
        auto db = Database::open(database, session().password());
        return db.scalarInt("SELECT count(*) FROM TEAM").value_or(-1);
    }

    test::TempHome home;
    std::string file = (home / "team.mdb").string();
    fs::path backups = home / "backups", elsewhere = home / "elsewhere";
};

TEST_F(BackupCli, BackUpThenRestoreIntoAFolderAndBesideTheDatabase) {
    auto made = test::runCli({"backup", file, "--to", backups.string(), "--comment", "Before the purge"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const auto zip = backups / "KRDL4-1Bkupteam-01.zip";
    EXPECT_EQ(made.out, "backup=" + zip.string() + "\n");
    EXPECT_NE(made.err.find("Backup Completed Successfully"), std::string::npos) << made.err;

    auto into = test::runCli({"restore", zip.string(), "--into", elsewhere.string()});
    ASSERT_EQ(into.exitCode, 0) << into.err;
    EXPECT_EQ(into.out, "database=" + (elsewhere / "team.mdb").string() + "\n");
    EXPECT_NE(into.err.find("Comment: Before the purge"), std::string::npos) << into.err;
    EXPECT_EQ(teams(elsewhere / "team.mdb"), 1);

    auto beside = test::runCli({"--yes", "restore", zip.string(), "--beside", file, "--as", "copy", "--open"});
    ASSERT_EQ(beside.exitCode, 0) << beside.err;
    EXPECT_EQ(teams(home / "copy.mdb"), 1);

    auto both = test::runCli({"restore", zip.string(), "--over", file, "--into", elsewhere.string()});
    EXPECT_EQ(both.exitCode, 2);
    auto refused = test::runCli({"restore", file, "--into", elsewhere.string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("There was an error extracting the backup file."), std::string::npos) << refused.err;
}

}  // namespace
}  // namespace sk
