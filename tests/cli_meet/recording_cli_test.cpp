#include <gtest/gtest.h>

#include "core/app/session.h"
#include "core/db/database.h"
#include "support/run_cli.h"
#include "support/temp_home.h"

namespace sk {
namespace {

// A team database with a team (WHS) of two men (keys 1 and 2) and one meet (key 1) without events.
class RecordingCli : public ::testing::Test {
protected:
    RecordingCli() {
        EXPECT_EQ(test::runCli({"db", "create", file}).exitCode, 0);
        auto db = Database::open(file, session().password());
        db.exec("INSERT INTO TEAM (Team, TCode) VALUES (1, 'WHS')");
        db.exec("INSERT INTO ATHLETE (Athlete, Team, First, Last, Sex) VALUES (1, 1, 'Al', 'Smith', 'M'), "
                "(2, 1, 'Bo', 'Jones', 'M')");
        db.exec("INSERT INTO MEET (MEET, MNAME, START) VALUES (1, 'Spring', '2024-04-01')");
    }
    // The command's words, then the file, then the rest: run({"event", "add", "--meet", ...}).
    test::CliResult run(std::vector<std::string> args, int words = 2) {
        args.insert(args.begin() + words, file);
        return test::runCli(args);
    }
    static std::string value(const test::CliResult& result, const std::string& key) {
        const auto at = result.out.find(key + "=");
        if (at == std::string::npos) return {};
        const auto start = at + key.size() + 1;
        return result.out.substr(start, result.out.find('\n', start) - start);
    }

    test::TempHome home;
    std::string file = (home / "team.mdb").string();
};

TEST_F(RecordingCli, EventsAreAddedWithTheEventWindowsChecksAndDefaultsLoadOnce) {
    auto sprint = run({"event", "add", "--meet", "1", "--event", "1", "--distance", "100", "--sex", "M", "--age", "13-14"});
    ASSERT_EQ(sprint.exitCode, 0) << sprint.err;
    auto listed = run({"event", "list", "--meet", "1"});
    EXPECT_NE(listed.out.find("1\t" + value(sprint, "event") + "\t100m\tDash\tM\t13-14"), std::string::npos) << listed.out;
    auto taken = run({"event", "add", "--meet", "1", "--event", "2", "--distance", "800", "--sex", "M", "--number", "1"});
    EXPECT_EQ(taken.exitCode, 1);
    EXPECT_FALSE(taken.err.empty());
    EXPECT_EQ(run({"event", "add", "--meet", "1", "--event", "1", "--sex", "M", "--number", "X1"}).exitCode, 1);

    auto defaults = run({"event", "defaults", "--meet", "1", "--entries"});
    ASSERT_EQ(defaults.exitCode, 0) << defaults.err;
    EXPECT_GT(std::stoi(value(defaults, "added")), 10);
    auto again = run({"event", "defaults", "--meet", "1", "--entries"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("The default events can only be loaded into a meet without events."), std::string::npos);
}

TEST_F(RecordingCli, ARelayIsRecordedWithItsSplitsAndARunnersLegIsSavedOnce) {
    auto relayEvent = run({"event", "add", "--meet", "1", "--event", "19", "--distance", "400", "--sex", "M", "--relay"});
    ASSERT_EQ(relayEvent.exitCode, 0) << relayEvent.err;
    const std::string event = value(relayEvent, "event");
    auto relay = run({"relay", "add", "--meet", "1", "--event", event, "--team", "WHS", "--letter", "a", "--legs", "1,2"});
    ASSERT_EQ(relay.exitCode, 0) << relay.err;
    EXPECT_EQ(value(relay, "name"), "WHS A");
    auto twice = run({"relay", "add", "--meet", "1", "--event", event, "--team", "WHS", "--letter", "A", "--legs", "1,1"});
    EXPECT_EQ(twice.exitCode, 1);
    EXPECT_NE(twice.err.find("An athlete can run only one leg of a relay."), std::string::npos);

    auto mark = run({"result", "set", "--meet", "1", "--event", event, "--athlete", value(relay, "relay"), "42.50"});
    ASSERT_EQ(mark.exitCode, 0) << mark.err;
    const std::string result = value(mark, "result");
    EXPECT_EQ(run({"splits", "set", "--result", result, "10.80", "21.50", "-", "42.50"}).exitCode, 0);
    auto shown = run({"splits", "show", "--result", result});
    EXPECT_EQ(shown.out, "index\tsplit\tlap\n1\t10.80\t10.80\n2\t21.50\t10.70\n3\t\t\n4\t42.50\t\n");

    for (int save = 0; save < 2; ++save) {
        auto leg = test::runCli({"--yes", "relay-leg", "save", file, "--result", result, "--leg", "2", "--distance", "100"});
        EXPECT_EQ(leg.exitCode, 0) << leg.err;
        EXPECT_NE(leg.err.find(save == 0 ? "Save Bo Jones Run as a Relay Leg ?" : "Update Bo Jones Run as a Relay Leg ?"),
                  std::string::npos)
            << leg.err;
    }
    auto db = Database::open(file, session().password());
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM RESULT WHERE I_R = 'N' AND ATHLETE = 2"), 1);
    EXPECT_EQ(db.scalarInt("SELECT SCORE FROM RESULT WHERE I_R = 'N' AND ATHLETE = 2"), 1070);
}

TEST_F(RecordingCli, SpecialResultsHeatsLanesAndRelayRunners) {
    auto sprint = run({"event", "add", "--meet", "1", "--event", "1", "--distance", "100", "--sex", "M"});
    const std::string event = value(sprint, "event");
    auto dq = run({"result", "dq", "--meet", "1", "--event", event, "--athlete", "1", "DQ"});
    ASSERT_EQ(dq.exitCode, 0) << dq.err;
    EXPECT_EQ(value(dq, "rank"), "9999");
    EXPECT_EQ(value(dq, "special"), "1");
    EXPECT_EQ(run({"result", "dq", "--meet", "1", "--event", event, "--athlete", "2", "11.00"}).exitCode, 1);

    auto entryEvent = value(run({"event", "add", "--meet", "1", "--event", "1", "--distance", "100", "--sex", "M",
                                 "--entries"}),
                            "event");
    for (const char* athlete : {"1", "2"}) {
        EXPECT_EQ(run({"entry", "set", "--meet", "1", "--event", entryEvent, "--athlete", athlete, "NT"}).exitCode, 0);
        EXPECT_EQ(run({"entry", "heat", "--meet", "1", "--event", entryEvent, "--athlete", athlete, "2"}).exitCode, 0);
    }
    EXPECT_EQ(run({"entry", "lane", "--meet", "1", "--event", entryEvent, "--athlete", "1", "4"}).exitCode, 0);
    auto clash = run({"entry", "lane", "--meet", "1", "--event", entryEvent, "--athlete", "2", "4"});
    EXPECT_EQ(clash.exitCode, 1);
    EXPECT_NE(clash.err.find("Duplicate Heat/Lane combination found."), std::string::npos);

    auto relayEvent = value(run({"event", "add", "--meet", "1", "--event", "19", "--distance", "400", "--sex", "M",
                                 "--relay", "--entries"}),
                            "event");
    auto relay = value(run({"relay", "add", "--meet", "1", "--event", relayEvent, "--team", "WHS", "--letter", "A",
                            "--entries"}),
                       "relay");
    EXPECT_EQ(run({"entry", "relay-runner", "add", "--relay", relay, "--event", relayEvent, "--athlete", "1", "--leg",
                   "1"},
                  3)
                  .exitCode,
              0);
    auto again = run({"entry", "relay-runner", "add", "--relay", relay, "--event", relayEvent, "--athlete", "1"}, 3);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("Al Smith is already in this relay."), std::string::npos) << again.err;
    EXPECT_EQ(
        run({"entry", "relay-runner", "remove", "--relay", relay, "--event", relayEvent, "--athlete", "1"}, 3).exitCode,
        0);
    auto best = run({"entry", "best-relay", "--meet", "1", "--event", relayEvent, "--team", "WHS"});
    EXPECT_EQ(best.exitCode, 1);
    EXPECT_NE(best.err.find("Not enough eligible Times to build best relay."), std::string::npos) << best.err;
}

}  // namespace
}  // namespace sk
