/*
 * Runs the command-line tool and checks its key=value output and exit codes for the event distance
 * and age commands, where exit code 2 marks rejected input such as event 33 or the date
 * 2001-02-29, which does not exist.
 */
#include <gtest/gtest.h>

#include "support/run_cli.h"
#include "support/temp_home.h"

namespace sk {
namespace {

TEST(EventsCli, DistanceAndAge) {
    test::TempHome home;
    // 1600 over 4 legs prints as 4x400m.
    auto relay = test::runCli({"event", "distance", "--event", "19", "--distance", "1600", "--legs", "4"});
    EXPECT_EQ(relay.exitCode, 0);
    EXPECT_EQ(relay.out, "text=4x400m\nname=Relay\n");
    // With unit E, a distance of 15 prints as 1.5.
    auto mile = test::runCli({"event", "distance", "--event", "3", "--distance", "15", "--unit", "E"});
    EXPECT_EQ(mile.out, "text=1.5\nname=Mile Run\n");
    EXPECT_EQ(test::runCli({"event", "distance", "--event", "33", "--distance", "1"}).exitCode, 2);

    auto age = test::runCli({"age", "--birth", "2000-06-15", "--on", "2010-06-14"});
    EXPECT_EQ(age.exitCode, 0);
    EXPECT_EQ(age.out, "age=9\n");
    auto badDate = test::runCli({"age", "--birth", "2001-02-29", "--on", "2010-06-14"});
    EXPECT_EQ(badDate.exitCode, 2);
    EXPECT_NE(badDate.err.find("not a date"), std::string::npos);
}

}  // namespace
}  // namespace sk
