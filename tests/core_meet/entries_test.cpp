/*
 * Tests entering athletes into meet events: typed and offered seed marks, qualifying standards,
 * heat/lane uniqueness, entry limits, and relay runners. The `Entries` fixture adds one team, five
 * athletes and one meet, and `entryEvent` adds numbered men's events. `target` builds the
 * `EntryTarget` that identifies an entry: kind "I" for individuals, "R" for a relay itself, and
 * "E" for a relay runner. `stored` and `heatLane` read back the ENTRY row that `findEntry`
 * resolves. Messages the code shows are collected by `ScriptedUi`, and the tests compare them
 * exactly.
 */
#include <gtest/gtest.h>

#include "core/domain/best_marks.h"
#include "core/domain/entries.h"
#include "core/domain/meet_events.h"
#include "core/domain/relay_entries.h"
#include "core/domain/relay_legs.h"
#include "meet_fixture.h"
#include "support/scripted_ui.h"

namespace sk {
namespace {

class Entries : public test::MeetTest {
protected:
    // Athlete keys 1–5 all belong to team 1, and every entry in these tests is for meet 1.
    Entries() {
        db().exec("INSERT INTO TEAM (Team, TCode) VALUES (1, 'WHS')");
        db().exec("INSERT INTO ATHLETE (Athlete, Team, First, Last) VALUES (1, 1, 'Ana', 'Ruiz'), "
                  "(2, 1, 'Ben', 'Okafor'), (3, 1, 'Cy', 'Lund'), (4, 1, 'Di', 'Moss'), (5, 1, 'Ed', 'Hale')");
        db().exec("INSERT INTO MEET (MEET, MNAME, START) VALUES (1, 'Spring', '2024-04-01')");
    }

    // Numbers events 1, 2, 3… in creation order, since each meet event needs its own number. It
    // returns the key that `insertMeetEvent` gives the new row.
    std::int64_t entryEvent(int event, long distance, std::string unit = "M", std::string kind = "I") {
        MeetEvent row;
        row.meet = 1;
        row.number = nextNumber_++;
        row.event = event;
        row.distance = distance;
        row.unit = std::move(unit);
        row.kind = std::move(kind);
        row.sex = "M";
        row.loHi = 99;
        return insertMeetEvent(db(), EventSide::Entries, row);
    }
    // Kind defaults to an individual entry. Relays pass "R" with the relay key in the athlete
    // slot, and runners pass "E".
    static EntryTarget target(std::int64_t meetEvent, std::int64_t athlete, std::string kind = "I") {
        return {.meet = 1, .team = 1, .athlete = athlete, .meetEvent = meetEvent, .kind = std::move(kind)};
    }
    // Score, Misc, English, Timing and Ex of an entry, or "<no row>".
    std::string stored(const EntryTarget& t) {
        // A missing entry maps to key 0, which matches no row, so the result is "<no row>". Each
        // nullable column is turned into an empty string, which keeps the spacing of the expected
        // strings fixed.
        auto st = db().query("SELECT Score || ' ' || COALESCE(Misc, '') || ' ' || COALESCE(English, '') || ' ' || "
                             "COALESCE(Timing, '') || ' ' || COALESCE(Ex, '') FROM ENTRY WHERE Entry = ?",
                             findEntry(db(), t).value_or(0));
        return st.step() ? st.text(0) : "<no row>";
    }
    std::string heatLane(const EntryTarget& t) {
        auto st = db().query("SELECT HEAT || '/' || LANE FROM ENTRY WHERE Entry = ?", findEntry(db(), t).value_or(0));
        return st.step() ? st.text(0) : "<no row>";
    }
    // Adds a RELAY row and a relay ENTRY whose Athlete column holds the new relay key. That is how
    // `target(meetEvent, relay, "R")` later finds the relay's entry.
    std::int64_t relay(std::string letter, std::int64_t meetEvent) {
        db().exec("INSERT INTO RELAY (MEET, TEAM, LETTER, SEX, LO_HI) VALUES (1, 1, ?, 'M', 99)", letter);
        const auto key = db().lastInsertId();
        db().exec("INSERT INTO ENTRY (Meet, Athlete, I_R, Team, MtEvent) VALUES (1, ?, 'R', 1, ?)", key, meetEvent);
        return key;
    }

    test::ScriptedUi ui;

private:
    int nextNumber_ = 1;
};

// Expected strings list Score, Misc, English, Timing and Ex. "NT" stores 0 with Misc "N". A time
// gets timing "A". A leading "X" lands in Ex. "20-01" is 241 in, stored as -24100 with unit E.
// Field marks get no timing.
TEST_F(Entries, TypedSeedsAreStoredCreatingTheEntry) {
    const auto hundred = entryEvent(1, 100), longJump = entryEvent(11, 0);
    struct Case {
        std::int64_t meetEvent;
        std::int64_t athlete;
        const char* typed;
        const char* stored;  // Score Misc English Timing Ex
    };
    for (const auto& c : {Case{hundred, 1, "NT", "0 N M  "}, Case{hundred, 2, "11.05", "1105  M A "},
                          Case{hundred, 3, "X11.5", "1150  M A X"}, Case{longJump, 1, "20-01", "-24100  E  "},
                          Case{longJump, 2, "6.10", "-610  M  "}}) {
        ASSERT_TRUE(EnterTypedSeed(db(), target(c.meetEvent, c.athlete), c.typed)) << c.typed;
        EXPECT_EQ(stored(target(c.meetEvent, c.athlete)), c.stored) << c.typed;
    }
    // A time over a no-time entry clears the sign; "NT" over a time makes it an entry without time again.
    ASSERT_TRUE(EnterTypedSeed(db(), target(hundred, 1), "11.20"));
    EXPECT_EQ(stored(target(hundred, 1)), "1120  M A ");
    ASSERT_TRUE(EnterTypedSeed(db(), target(hundred, 1), "NT"));
    // The earlier timing "A" stays after "NT"; only score and Misc change.
    EXPECT_EQ(stored(target(hundred, 1)), "0 N M A ");
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM ENTRY"), 5);
    EXPECT_TRUE(ui.messages().empty());
}

// The boundary is 5.00 s. A refused time creates no entry row.
TEST_F(Entries, SeedTimesBelowFiveSecondsAreRefused) {
    const auto hundred = entryEvent(1, 100);
    EXPECT_FALSE(EnterTypedSeed(db(), target(hundred, 1), "4.99"));
    EXPECT_TRUE(ui.showed("Time entered is too low."));
    EXPECT_FALSE(findEntry(db(), target(hundred, 1)));
    ASSERT_TRUE(EnterTypedSeed(db(), target(hundred, 1), "5.00"));
    EXPECT_EQ(stored(target(hundred, 1)), "500  M A ");
}

// With team 0 nothing is written and only the generic refusal is shown.
TEST_F(Entries, AnEntryNeedsItsMeetTeamAndAthlete) {
    const auto hundred = entryEvent(1, 100);
    auto noTeam = target(hundred, 1);
    noTeam.team = 0;
    EXPECT_FALSE(EnterTypedSeed(db(), noTeam, "11.00"));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Can't add Entry"});
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM ENTRY"), 0);
}

// The qualifying standard is ignored until the meet's ENFORCEQUALIFYING is set. The hundred has
// BETTERTHAN = 1, so it needs a time strictly better than 11.00. The shot has BETTERTHAN = 0, so
// 12.00 exactly is enough. "39-04.5" is 472.5 in, about 1200.15 cm, which is at least 12.00 m.
// "NT" is accepted even when the standard is enforced.
TEST_F(Entries, QualifyingMarksAreEnforcedOnlyWhenTheMeetSaysSo) {
    const auto hundred = entryEvent(1, 100), shotPut = entryEvent(14, 0);
    db().exec("UPDATE MTEVENTE SET STANDARD = 1100, BETTERTHAN = 1 WHERE MTEVENT = ?", hundred);
    db().exec("UPDATE MTEVENTE SET STANDARD = -1200, BETTERTHAN = 0 WHERE MTEVENT = ?", shotPut);

    EXPECT_TRUE(EnterTypedSeed(db(), target(hundred, 1), "11.00"));  // not enforced yet
    db().exec("UPDATE MEET SET ENFORCEQUALIFYING = 1");
    struct Case {
        std::int64_t meetEvent;
        const char* typed;
        const char* refusal;  // empty when accepted
    };
    for (const auto& c : {Case{hundred, "11.00", "Input time does not make the Qualifying Mark."},
                          Case{hundred, "10.99", ""},
                          Case{shotPut, "11.99", "Input mark does not make the Qualifying Mark."},
                          Case{shotPut, "12.00", ""}, Case{shotPut, "39-04.5", ""}, Case{hundred, "NT", ""}}) {
        ui.clear();
        // Every case uses athlete 2, so accepted marks overwrite one row. An empty refusal text
        // means the mark must be accepted with no message.
        EXPECT_EQ(EnterTypedSeed(db(), target(c.meetEvent, 2), c.typed).has_value(), *c.refusal == 0) << c.typed;
        EXPECT_EQ(ui.messages(), *c.refusal ? std::vector<std::string>{c.refusal} : std::vector<std::string>{})
            << c.typed;
    }
}

// Offered text of "NT", or a mark with a "%" or "*" suffix, is refused with the custom-mark
// message and no row is written. The plain mark is stored with the unit and timing taken from
// `BestMark`.
TEST_F(Entries, OfferedBestMarksThatMissTheCutAreRefused) {
    const auto hundred = entryEvent(1, 100);
    const BestMark best{.score = 1150, .sortId = 1150, .meet = 1, .unit = "M", .timing = "A"};
    for (const char* offered : {"NT", "11.50%", "11.50*"}) {
        ui.clear();
        EXPECT_FALSE(EnterOfferedBest(db(), target(hundred, 1), offered, best));
        EXPECT_EQ(ui.messages(), std::vector<std::string>{
                                     "Best time did not make the cut.  If you wish to enter this athlete you must "
                                     "enter a Custom Mark."});
    }
    EXPECT_FALSE(findEntry(db(), target(hundred, 1)));
    ASSERT_TRUE(EnterOfferedBest(db(), target(hundred, 1), "11.50", best));
    EXPECT_EQ(stored(target(hundred, 1)), "1150  M A ");
}

// A heat/lane pair may belong to only one entry per meet event. The refused lane change leaves the
// earlier heat change in place, which gives "2/0".
TEST_F(Entries, AHeatAndLanePairBelongsToOneEntryOfAnEvent) {
    const auto hundred = entryEvent(1, 100), twoHundred = entryEvent(1, 200);
    for (std::int64_t athlete : {1, 2}) {
        ASSERT_TRUE(EnterTypedSeed(db(), target(hundred, athlete), "11.00"));
        ASSERT_TRUE(EnterTypedSeed(db(), target(twoHundred, athlete), "23.00"));
    }
    ASSERT_TRUE(UpdateEntryHeat(db(), target(hundred, 1), 2));
    ASSERT_TRUE(UpdateEntryLane(db(), target(hundred, 1), 4));
    ASSERT_TRUE(UpdateEntryHeat(db(), target(hundred, 2), 2));
    EXPECT_FALSE(UpdateEntryLane(db(), target(hundred, 2), 4));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Duplicate Heat/Lane combination found."});
    EXPECT_EQ(heatLane(target(hundred, 2)), "2/0");
    // The same pair in another event, and rewriting an entry's own pair, are accepted.
    ASSERT_TRUE(UpdateEntryHeat(db(), target(twoHundred, 2), 2));
    ASSERT_TRUE(UpdateEntryLane(db(), target(twoHundred, 2), 4));
    // Writing an entry's own pair again does not count as a duplicate of itself.
    ASSERT_TRUE(UpdateEntryLane(db(), target(hundred, 1), 4));
    EXPECT_EQ(heatLane(target(hundred, 1)), "2/4");
}

// Setting a relay's heat and lane copies them to that relay's runner entries (kind "E"). Athlete 3
// runs for relay B and is untouched. A second relay is held to the same uniqueness rule.
TEST_F(Entries, RelayRunnersFollowTheirRelaysHeatAndLane) {
    const auto relayEvent = entryEvent(19, 400, "M", "R");
    const auto a = relay("A", relayEvent), b = relay("B", relayEvent);
    ASSERT_TRUE(AddRelayRunner(db(), a, relayEvent, 1, 1));
    ASSERT_TRUE(AddRelayRunner(db(), a, relayEvent, 2, 2));
    ASSERT_TRUE(AddRelayRunner(db(), b, relayEvent, 1, 3));
    ASSERT_TRUE(UpdateEntryHeat(db(), target(relayEvent, a, "R"), 1));
    ASSERT_TRUE(UpdateEntryLane(db(), target(relayEvent, a, "R"), 3));
    EXPECT_EQ(heatLane(target(relayEvent, 1, "E")), "1/3");
    EXPECT_EQ(heatLane(target(relayEvent, 2, "E")), "1/3");
    EXPECT_EQ(heatLane(target(relayEvent, 3, "E")), "0/0");
    // The runners share their relay's pair; another relay may not.
    ASSERT_TRUE(UpdateEntryHeat(db(), target(relayEvent, b, "R"), 1));
    EXPECT_FALSE(UpdateEntryLane(db(), target(relayEvent, b, "R"), 3));
    EXPECT_TRUE(ui.showed("Duplicate Heat/Lane combination found."));
}

// A fourth running entry over MAXRUNENT = 3 is still stored but shows a warning. With no limits
// set, no message appears. The last argument of `CountEntries` selects field entries (true) or
// running entries (false), as the counts 3 and 1 show.
TEST_F(Entries, RunningEntriesOverTheMeetsLimitWarnButStay) {
    std::vector<std::int64_t> races;
    for (long distance : {100, 200, 400, 800}) races.push_back(entryEvent(1, distance));
    const auto longJump = entryEvent(11, 0);
    for (std::size_t i = 0; i < 3; ++i) ASSERT_TRUE(EnterTypedSeed(db(), target(races[i], 1), "NT"));
    ASSERT_TRUE(EnterTypedSeed(db(), target(longJump, 1), "NT"));
    EXPECT_TRUE(ui.messages().empty());  // no limits set
    EXPECT_EQ(CountEntries(db(), 1, 1, "I", false), 3);
    EXPECT_EQ(CountEntries(db(), 1, 1, "I", true), 1);

    // Frees the third race so the limit can be set at exactly three entries before adding it back.
    db().exec("DELETE FROM ENTRY WHERE MtEvent = ?", races[2]);
    db().exec("UPDATE MEET SET MAXRUNENT = 3");
    ASSERT_TRUE(EnterTypedSeed(db(), target(races[2], 1), "NT"));
    EXPECT_TRUE(ui.messages().empty());
    ASSERT_TRUE(EnterTypedSeed(db(), target(races[3], 1), "NT"));
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"Warning, you have exceeded the Maximum Run Events for this Athlete."});
    EXPECT_EQ(CountEntries(db(), 1, 1, "I", false), 4);

    ui.clear();
    // With MAXENT = 4, the athlete's five entries exceed the combined limit. The named warning
    // adds the athlete's name on a new line after "\r\n".
    db().exec("UPDATE MEET SET MAXRUNENT = 0, MAXENT = 4");
    WarnEntryLimitsNamed(db(), 1, 1, "Ana Ruiz", false);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Warning: This athlete has exceeded their maximum combined "
                                                      "Individual plus Relay entries.\r\nAthlete: Ana Ruiz"});
}

// A relay key with no relay is refused. So is the same athlete on a second leg of the same relay,
// an athlete already on relay A when added to B, and an occupied leg. The messages appear in that
// order. Leg 0 adds an alternate, stored with the relay letter in Misc and "A" in Ex.
TEST_F(Entries, AnAthleteRunsInOneRelayPositionOfAnEvent) {
    const auto relayEvent = entryEvent(19, 400, "M", "R");
    const auto a = relay("A", relayEvent), b = relay("B", relayEvent);
    EXPECT_FALSE(AddRelayRunner(db(), 999, relayEvent, 1, 1));
    ASSERT_TRUE(AddRelayRunner(db(), a, relayEvent, 1, 1));
    EXPECT_FALSE(AddRelayRunner(db(), a, relayEvent, 2, 1));
    EXPECT_FALSE(AddRelayRunner(db(), b, relayEvent, 1, 1));
    EXPECT_FALSE(AddRelayRunner(db(), a, relayEvent, 1, 2));
    ASSERT_TRUE(AddRelayRunner(db(), a, relayEvent, 0, 5));
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{
                  "You must add a relay first.",
                  "Ana Ruiz is already in this relay.\r\nHowever, they may be added as an alternate on a different "
                  "letter relay.",
                  "Ana Ruiz is on the A relay.\r\nThey may be ONLY added as an alternate on this relay.",
                  "You must remove Ana Ruiz from that relay position first.\r\nTo remove an athlete from a relay, "
                  "double-click on their name."}));
    EXPECT_EQ(stored(target(relayEvent, 5, "E")), "0 A   A");
    // Typing "NT" over a runner's entry keeps its letter and alternate flag.
    ASSERT_TRUE(EnterTypedSeed(db(), target(relayEvent, 5, "E"), "NT"));  // a runner keeps letter and flag
    EXPECT_EQ(stored(target(relayEvent, 5, "E")), "0 A   A");
    EXPECT_EQ(db().scalarInt("SELECT " + relayLegField(1) + " FROM RELAY WHERE RELAY = ?", a), 1);

    // Removing the runner clears the leg field and deletes the runner's entry. After that the
    // athlete may join relay B.
    ASSERT_TRUE(RemoveRelayRunner(db(), a, relayEvent, 1));
    EXPECT_EQ(db().scalarInt("SELECT " + relayLegField(1) + " FROM RELAY WHERE RELAY = ?", a), 0);
    EXPECT_FALSE(findEntry(db(), target(relayEvent, 1, "E")));
    ASSERT_TRUE(AddRelayRunner(db(), b, relayEvent, 1, 1));
}

// Athlete 4 already runs for relay B, so placing `{1, 2, 4}` on relay A fails on the third name.
// The two runners placed before it are removed again.
TEST_F(Entries, RunnersPutOnLegsTogetherAreAllOrNothing) {
    const auto relayEvent = entryEvent(19, 400, "M", "R");
    const auto a = relay("A", relayEvent), b = relay("B", relayEvent);
    ASSERT_TRUE(AddRelayRunner(db(), b, relayEvent, 1, 4));
    const auto runnersOf = [&](std::int64_t relay) {
        return db().scalarInt("SELECT count(*) FROM ENTRY E JOIN RELAY R ON R.RELAY = ? AND E.Misc = R.LETTER "
                              "WHERE E.I_R = 'E' AND E.MtEvent = ?",
                              relay, relayEvent);
    };
    // The third runs in relay B: the two put on before him are taken off again.
    EXPECT_FALSE(PutRelayRunnersOnLegs(db(), a, relayEvent, {1, 2, 4}));
    EXPECT_EQ(ui.messages().back(), "Di Moss is on the B relay.\r\nThey may be ONLY added as an alternate on this relay.");
    EXPECT_EQ(runnersOf(a), 0);
    // The leg column may be NULL after the rollback, so it is read as 0 with COALESCE.
    EXPECT_EQ(db().scalarInt("SELECT COALESCE(" + relayLegField(1) + ", 0) FROM RELAY WHERE RELAY = ?", a), 0);

    // Runners take legs in list order, so leg 1 gets athlete 2, leg 2 gets athlete 1 and leg 3
    // gets athlete 3.
    ASSERT_TRUE(PutRelayRunnersOnLegs(db(), a, relayEvent, {2, 1, 3}));
    EXPECT_EQ(runnersOf(a), 3);
    for (auto [leg, athlete] : {std::pair{1, 2}, {2, 1}, {3, 3}})
        EXPECT_EQ(db().scalarInt("SELECT " + relayLegField(leg) + " FROM RELAY WHERE RELAY = ?", a), athlete) << leg;
}

// Four athletes have 100 m times; athlete 5 has none. The three fastest in ascending time are 2
// (10.80), 3 (11.20) and 1 (11.50). Asking for two runners from `{1, 5}` finds only one time, so
// the call fails and shows the message.
TEST_F(Entries, TheBestRelayTakesTheFastestEligibleRunners) {
    const auto leg = addMeetEvent({.event = 2, .distance = 100});
    for (auto [athlete, score] : {std::pair{1, 1150}, {2, 1080}, {3, 1120}, {4, 1200}})
        addResult({.athlete = athlete, .event = 2, .score = score, .meetEvent = leg, .rank = 1});
    const auto runners = BestRelayRunners(db(), {1, 2, 3, 4, 5}, 3, 100, 2, "M", {});
    ASSERT_TRUE(runners);
    EXPECT_EQ(*runners, (std::vector<std::int64_t>{2, 3, 1}));
    EXPECT_FALSE(BestRelayRunners(db(), {1, 5}, 2, 100, 2, "M", {}));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Not enough eligible Times to build best relay."});
}

}  // namespace
}  // namespace sk
