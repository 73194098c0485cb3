#include <gtest/gtest.h>

#include "support/run_cli.h"
#include "support/temp_home.h"

namespace sk {
namespace {

TEST(Cli, VersionHelpAndBadUsage) {
    test::TempHome home;
    auto version = test::runCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "4.1Ce\n");

    auto help = test::runCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--home"), std::string::npos);

    auto bad = test::runCli({"--no-such-option"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_FALSE(bad.err.empty());

    auto clash = test::runCli({"--yes", "--no"});
    EXPECT_EQ(clash.exitCode, 2);
}

}  // namespace
}  // namespace sk
