#include <gtest/gtest.h>

#include "core/app/users.h"
#include "support/run_cli.h"
#include "support/temp_home.h"

namespace sk {
namespace {

TEST(UserCommands, ListAndSetPasswordsTheWayTheAdministratorsScreenDoes) {
    test::TempHome home;
    const auto file = (home / "club.mdb").string();
    ASSERT_EQ(test::runCli({"db", "create", file}).exitCode, 0);

    auto list = test::runCli({"user", "list", file});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    EXPECT_EQ(list.out,
              "user\trights\tpassword\tstatus\n"
              "Admin\tadmin\tblank\t\nCoach1\tcoach\tblank\t\nCoach2\tcoach\tblank\t\nCoach3\tcoach\tblank\t\n"
              "Coach4\tcoach\tblank\t\nCoach5\tcoach\tblank\t\nReport1\treports\tblank\t\n"
              "Report2\treports\tblank\t\nReport3\treports\tblank\t\n");

    auto set = test::runCli({"user", "password", file, "coach2", "Relay4x4"});
    EXPECT_EQ(set.exitCode, 0) << set.err;
    EXPECT_NE(set.err.find("New password confirmed."), std::string::npos);
    EXPECT_EQ(test::readFile(passwordFilePath(file)).find("RELAY4X4"), std::string::npos);
    EXPECT_NE(test::runCli({"user", "list", file}).out.find("Coach2\tcoach\tset\t\n"), std::string::npos);

    auto refused = test::runCli({"user", "password", file, "Coach3", "abc"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("Password must contain 6 to 16 characters or be blank"), std::string::npos);

    auto kept = test::runCli({"--no", "user", "password", file, "Coach2", ""});
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_NE(kept.err.find("Remove previous password and make new password blank ?"), std::string::npos);
    auto cleared = test::runCli({"--yes", "user", "password", file, "Coach2", ""});
    EXPECT_EQ(cleared.exitCode, 0) << cleared.err;
    EXPECT_NE(test::runCli({"user", "list", file}).out.find("Coach2\tcoach\tblank\t\n"), std::string::npos);

    EXPECT_EQ(test::runCli({"user", "password", file, "Coach6", "Relay4x4"}).exitCode, 2);
}

TEST(UserCommands, OnceAdminHasAPasswordItMustBeGiven) {
    test::TempHome home;
    const auto file = (home / "club.mdb").string();
    ASSERT_EQ(test::runCli({"db", "create", file}).exitCode, 0);
    ASSERT_EQ(test::runCli({"user", "password", file, "Admin", "Boss2024"}).exitCode, 0);

    auto refused = test::runCli({"user", "password", file, "Coach1", "Relay4x4"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("Invalid password, please re-enter."), std::string::npos);
    auto wrong = test::runCli({"user", "password", file, "Coach1", "Relay4x4", "--admin-password", "Boss2025"});
    EXPECT_EQ(wrong.exitCode, 1);
    auto given = test::runCli({"user", "password", file, "Coach1", "Relay4x4", "--admin-password", "boss2024"});
    EXPECT_EQ(given.exitCode, 0) << given.err;
}

}  // namespace
}  // namespace sk
