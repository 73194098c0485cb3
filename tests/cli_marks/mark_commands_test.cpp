#include <gtest/gtest.h>

#include "support/run_cli.h"
#include "support/temp_home.h"

namespace sk {
namespace {

TEST(CliMark, ParsePrintsWhatWasRead) {
    test::TempHome home;
    const auto time = test::runCli({"mark", "parse", "10.51h"});
    EXPECT_EQ(time.exitCode, 0);
    EXPECT_EQ(time.out, "mark=1060\nunit=M\ntiming=H\nspecial=0\nexhibition=\ntext=10.6h\n");

    const auto english = test::runCli({"mark", "parse", "--event", "11", "X12-6.25E"});
    EXPECT_EQ(english.exitCode, 0);
    EXPECT_EQ(english.out, "mark=-15025\nunit=E\ntiming=\nspecial=0\nexhibition=X\ntext=12-06.25\n");

    const auto special = test::runCli({"mark", "parse", "--event", "9", "--distance", "0", "foul"});
    EXPECT_EQ(special.out, "mark=0\nunit=M\ntiming=\nspecial=2\nexhibition=\ntext=FAIL\n");
}

TEST(CliMark, RefusalsAndBadUsage) {
    test::TempHome home;
    const auto refused = test::runCli({"mark", "parse", "--event", "11", "--unit", "E", "12-12"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "Inches cannot exceed 11 !\n");
    EXPECT_EQ(refused.out, "");

    EXPECT_EQ(test::runCli({"mark", "parse", "--unit", "K", "10.5"}).exitCode, 2);
    EXPECT_EQ(test::runCli({"mark", "format", "-525"}).exitCode, 2);  // --event is required
    EXPECT_EQ(test::runCli({"mark", "convert", "--event", "11", "-525"}).exitCode, 2);
}

TEST(CliMark, FormatAndConvert) {
    test::TempHome home;
    EXPECT_EQ(test::runCli({"mark", "format", "--event", "11", "-525"}).out, "text=5.25m\n");
    EXPECT_EQ(test::runCli({"mark", "format", "--event", "11", "--unit", "E", "-15025"}).out, "text=12-06.25\n");
    EXPECT_EQ(test::runCli({"mark", "format", "--event", "19", "0"}).out, "text=\n");

    EXPECT_EQ(test::runCli({"mark", "convert", "--event", "11", "--from", "E", "-15025"}).out, "key=-3816\nunit=M\n");
    EXPECT_EQ(test::runCli({"mark", "convert", "--event", "11", "--from", "M", "-525"}).out, "key=-206890\nunit=E\n");

    // A key beyond 32 bits is a program error, reported and refused.
    const auto overflow = test::runCli({"--no", "mark", "convert", "--event", "11", "--from", "M", "-2000000000"});
    EXPECT_EQ(overflow.exitCode, 1);
    EXPECT_EQ(overflow.out, "");
    EXPECT_NE(overflow.err.find("basUtil.MarkSortKey"), std::string::npos);
}

}  // namespace
}  // namespace sk
