#include <gtest/gtest.h>

#include "core/app/session.h"
#include "core/db/database.h"
#include "core/domain/meet_event_rules.h"
#include "support/run_cli.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"

namespace sk {
namespace {

TEST(EventsCli, DistanceAndAge) {
    test::TempHome home;
    auto relay = test::runCli({"event", "distance", "--event", "19", "--distance", "1600", "--legs", "4"});
    EXPECT_EQ(relay.exitCode, 0);
    EXPECT_EQ(relay.out, "text=4x400m\nname=Relay\n");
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

TEST(EventsCli, ListsTheEventsOfAMeet) {
    test::TempHome home;
    const auto file = (home / "team.mdb").string();
    ASSERT_EQ(test::runCli({"db", "create", file}).exitCode, 0);
    {
        auto db = Database::open(file, session().password());
        db.exec("INSERT INTO MEET (MNAME, START, AGEGROUPS) VALUES ('Open meet', '2024-05-18', 'A')");
        test::ScriptedUi ui;
        ui.answer("Create sub events for this Triathlon ?", Answer::Yes);
        MeetEvent triathlon;
        triathlon.meet = 1;
        triathlon.number = 4;
        triathlon.event = 27;
        triathlon.sex = "F";
        triathlon.loHi = 99;
        ASSERT_TRUE(SaveEvent(db, EventSide::Results, triathlon, 400).saved);
    }
    auto list = test::runCli({"event", "list", file, "--meet", "1"});
    EXPECT_EQ(list.exitCode, 0) << list.err;
    EXPECT_EQ(list.out,
              "event\tkey\tdistance\tname\tsex\tage\tnote\tkind\tunit\tcombined\n"
              "4\t1\t\tTriathlon\tF\tSenior\t\tI\tM\t0\n"
              "41\t2\t200m\tDash\tF\tSenior\t\tI\tM\t1\n"
              "42\t3\t\tShot Put\tF\tSenior\t\tI\tM\t1\n"
              "43\t4\t\tHigh Jump\tF\tSenior\t\tI\tM\t1\n");

    auto entries = test::runCli({"event", "list", file, "--meet", "1", "--entries"});
    EXPECT_EQ(entries.out, "event\tkey\tdistance\tname\tsex\tage\tnote\tkind\tunit\tcombined\n");
    auto missing = test::runCli({"event", "list", file, "--meet", "7"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("That meet does not exist."), std::string::npos);
}

}  // namespace
}  // namespace sk
