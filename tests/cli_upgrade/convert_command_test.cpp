#include <gtest/gtest.h>

#include "support/old_layout.h"
#include "support/run_cli.h"
#include "support/temp_home.h"

namespace sk {
namespace {

TEST(ConvertCommand, AnOlderDatabaseIsConvertedBeforeItOpens) {
    test::TempHome home;
    const auto old = (home / "club.mdb").string();
    const auto converted = (home / "club41.mdb").string();
    test::writeOldLayoutDatabase(old, "8qW-zor");

    const auto refused = test::runCli({"db", "open", old});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("Convert it to the STRIDEKEEPER 4.1 format before opening it."), std::string::npos)
        << refused.err;

    const auto done = test::runCli({"--yes", "db", "convert", old, converted});
    ASSERT_EQ(done.exitCode, 0) << done.err;
    EXPECT_EQ(done.out, "database=" + converted + "\n");
    EXPECT_NE(done.err.find("Were the RUNNING events for the above meet in Meters ?"), std::string::npos);
    EXPECT_NE(done.err.find("club has been converted to the STRIDEKEEPER 4.1 format"), std::string::npos);

    const auto info = test::runCli({"db", "info", converted});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(info.out.find("version=4.1Ce\n"), std::string::npos);

    // Declining to overwrite the converted database leaves it alone.
    const auto declined = test::runCli({"--no", "db", "convert", old, converted});
    EXPECT_EQ(declined.exitCode, 1);
    EXPECT_NE(declined.err.find(converted + " already exists."), std::string::npos);

    EXPECT_EQ(test::runCli({"db", "convert"}).exitCode, 2);
}

}  // namespace
}  // namespace sk
