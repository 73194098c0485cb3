/*
 * Checks SaveEvent, CreateSubEvents and DeleteMeetEvent against a scratch team database with one
 * meet. A save is checked field by field and refused as a duplicate when it matches another event.
 * Saving a combined event can create its sub-events, and events that already have entries or
 * results may change only certain fields. Each test reads back rows or messages to confirm what
 * was written and what the user was told.
 */
#include <gtest/gtest.h>

#include "core/domain/meet_event_rules.h"
#include "support/scripted_ui.h"
#include "team_db.h"

namespace sk {
namespace {

using test::ScriptedUi;

class SaveEventTest : public ::testing::Test {
protected:
    // The loHi code joins the low and high ages, so 1314 means 13–14.
    MeetEvent draft(int number, int event, long distance, const std::string& sex = "M", int loHi = 1314) {
        return test::TeamDb::eventRow(meet, number, event, distance, sex, loHi);
    }

    SaveEventOutcome save(const MeetEvent& row, EventSide side = EventSide::Results) {
        // Every save uses a dash limit of 400.
        return SaveEvent(team.db, side, row, 400);
    }

    std::vector<std::string> subEvents(std::int64_t parent) {
        // Each line reads as number, letter, distance/code, then the EVENT_YM, I_R, SEX and LO_HI
        // columns joined.
        return team.texts(
            "SELECT MTEV || MTEVX || ' ' || DISTANCE || '/' || EVENT || ' ' || EVENT_YM || I_R || SEX || LO_HI "
            "FROM MTEVENT WHERE MultiEventID = ? ORDER BY MTEVENT",
            parent);
    }

    test::TeamDb team;
    std::int64_t meet = team.addMeet("County Championships", "2024-05-18");
};

TEST_F(SaveEventTest, FieldChecksInOrderWriteNothing) {
    struct Case {
        MeetEvent row;
        const char* message;
    };
    MeetEvent relay = draft(3, 19, 1600);
    relay.kind = "R";
    relay.athletesInRelay = 9;
    // The cases are listed in the order the checks run. Each case breaks only the first check it
    // reaches.
    const Case cases[] = {
        {draft(0, 0, 0, ""), "Event Number must be greater than 0"},
        {draft(1, 1, 0, ""), "Please select a Distance for the event."},
        {draft(1, 0, 0, ""), "Please select an Event."},
        {draft(1, 11, 0, ""), "Please select a gender for the event."},
        {draft(1, 11, 0, "F", 1413), "High Age must be greater than Low Age."},
        {draft(1, 11, 0, "F", 1313), "High Age must be greater than Low Age."},
        {draft(1, 11, 0, "F", 0), "Please set the Age Group."},
        {relay, "Number of Runners in the Relay must be between 2 and 8"},
    };
    for (const auto& c : cases) {
        ScriptedUi ui;
        EXPECT_FALSE(save(c.row).saved) << c.message;
        EXPECT_EQ(ui.messages(), std::vector<std::string>{c.message});
    }
    // None of the refused saves wrote a row.
    EXPECT_EQ(team.count("SELECT COUNT(*) FROM MTEVENT"), 0);

    const auto divisions = team.addMeet("Divisions", "2024-06-01", "D");
    MeetEvent noDivision = draft(1, 11, 0, "F", 0);
    noDivision.meet = divisions;
    ScriptedUi ui;
    EXPECT_FALSE(save(noDivision).saved);
    // In a meet grouped by division, a missing age group asks for a division instead.
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Please select an Age Division."});
}

TEST_F(SaveEventTest, DuplicatesAreRefusedWithTheExistingNumber) {
    ScriptedUi ui;
    const auto first = save(draft(7, 1, 100));
    ASSERT_TRUE(first.saved);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"New Event Added"});

    ui.clear();
    MeetEvent again = draft(8, 1, 100);
    // The same event, distance, sex and ages under another number counts as a duplicate, and the
    // message names the existing number.
    EXPECT_FALSE(save(again).saved);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"That event already exists as event number 7"});

    ui.clear();
    again.note = "Wind aided";
    // A different note makes the event distinct. The note is compared without regard to case, as
    // the next save shows.
    EXPECT_TRUE(save(again).saved);
    MeetEvent otherCase = draft(9, 1, 100);
    otherCase.note = "WIND AIDED";
    ui.clear();
    EXPECT_FALSE(save(otherCase).saved);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"That event already exists as event number 8"});
    MeetEvent sameNumber = draft(7, 1, 200);
    ui.clear();
    // A taken number with a different event is refused, and the message describes the event
    // already there.
    EXPECT_FALSE(save(sameNumber).saved);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Event Number: 7 already exists for:\r\n100m Dash M 13-14"});

    // The same number with a letter is another event; changing a row keeps its own number.
    ui.clear();
    sameNumber.letter = "A";
    EXPECT_TRUE(save(sameNumber).saved);
    MeetEvent changed = *loadMeetEvent(team.db, EventSide::Results, first.key);
    changed.sex = "F";
    ui.clear();
    // Saving an existing row under its own number is an update, not a clash with itself.
    EXPECT_TRUE(save(changed).saved);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Event Updated"});
    EXPECT_EQ(team.count("SELECT COUNT(*) FROM MTEVENT WHERE MTEV = 7"), 2);
}

TEST_F(SaveEventTest, DecathlonGetsTenMetricSubEvents) {
    ScriptedUi ui;
    ui.answer("Create sub events for this Decathlon ?", Answer::Yes);
    const auto saved = save(draft(12, 23, 0, "M", 1718));
    ASSERT_TRUE(saved.saved);
    // The sub-events take the parent's number with the letters 1–9, then O for the tenth, all
    // under the parent's sex and ages.
    EXPECT_EQ(subEvents(saved.key), (std::vector<std::string>{
                                        "121 100/1 MIM1718", "122 0/11 MIM1718", "123 0/13 MIM1718", "124 0/9 MIM1718",
                                        "125 400/1 MIM1718", "126 110/5 MIM1718", "127 0/14 MIM1718",
                                        "128 0/10 MIM1718", "129 0/16 MIM1718", "12O 1500/2 MIM1718"}));

    // A standalone 100 m for the same athletes is not a duplicate of the decathlon's 100 m.
    ui.clear();
    // Sub-events are not counted when checking for duplicates.
    EXPECT_TRUE(save(draft(13, 1, 100, "M", 1718)).saved);
}

TEST_F(SaveEventTest, OutdoorPentathlonHurdlesFollowTheAgeRange) {
    ScriptedUi ui;
    ui.answerAll(Answer::Yes);
    // With 11–12 the first pentathlon event is 80 m hurdles. With 15–16 it is 100 m.
    const auto young = save(draft(20, 26, 0, "F", 1112));
    const auto older = save(draft(21, 26, 0, "F", 1516));
    EXPECT_EQ(subEvents(young.key).front(), "201 80/5 MIF1112");
    EXPECT_EQ(subEvents(older.key).front(), "211 100/5 MIF1516");
    EXPECT_EQ(subEvents(older.key).back(), "215 800/2 MIF1516");

    // A combined event declined its sub-events has none; a taken sub-event number refuses them all.
    ScriptedUi no;
    no.answer("Create sub events for this Heptathlon ?", Answer::No);
    const auto plain = save(draft(22, 24, 0, "F", 1516));
    EXPECT_TRUE(subEvents(plain.key).empty());
    // This takes number 22 with letter 3, so the third sub-event's number is already in use.
    team.addEvent(EventSide::Results, meet, 22, 1, 60, "M", 1516, "3");
    MeetEvent parent = *loadMeetEvent(team.db, EventSide::Results, plain.key);
    // One clash stops the whole set: no sub-event is written.
    EXPECT_FALSE(CreateSubEvents(team.db, parent, 15, 16, 400));
    EXPECT_TRUE(subEvents(plain.key).empty());
    EXPECT_EQ(no.messages().back(), "Event Number: 223 already exists for:\r\n60m Dash M 15-16");
}

TEST_F(SaveEventTest, EventsWithResultsChangeOnlyTheirNoteAndDashOrRun) {
    ScriptedUi ui;
    const auto saved = save(draft(1, 1, 400));
    team.addResult(meet, saved.key);
    MeetEvent row = *loadMeetEvent(team.db, EventSide::Results, saved.key);

    ui.clear();
    MeetEvent longer = row;
    longer.distance = 500;
    // Once results exist, changing the distance is refused.
    EXPECT_FALSE(save(longer).saved);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{
                                 "Since this event has Results linked to it, you can only modify event notes\r\n"
                                 "and change the event from Dash to Run or Run to Dash."});

    ui.clear();
    row.note = "Heat 2";
    row.event = 2;
    const auto outcome = save(row);
    EXPECT_TRUE(outcome.saved);
    // Switching Dash to Run needs a rerank. The note and event code are also written to the linked
    // RESULT rows.
    EXPECT_TRUE(outcome.rerankNeeded);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Event Updated.  Events will now be Reranked."});
    auto st = team.db.query("SELECT EV_SPEC, EVENT FROM RESULT");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.text(0), "Heat 2");
    EXPECT_EQ(st.integer(1), 2);
}

TEST_F(SaveEventTest, EntryEventsWithEntriesChangeOnlyTheirNoteAndQualifyingMark) {
    ScriptedUi ui;
    const auto saved = save(draft(1, 11, 0), EventSide::Entries);
    ASSERT_TRUE(saved.saved);
    team.addEntry(meet, saved.key);
    MeetEvent row = *loadMeetEvent(team.db, EventSide::Entries, saved.key);

    ui.clear();
    // With entries linked, the note and the qualifying mark can still change, but the sex cannot.
    row.standard = -525;
    row.note = "Pit B";
    EXPECT_TRUE(save(row, EventSide::Entries).saved);
    EXPECT_EQ(loadMeetEvent(team.db, EventSide::Entries, saved.key)->standard, -525);

    ui.clear();
    row.sex = "F";
    EXPECT_FALSE(save(row, EventSide::Entries).saved);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Since this event has Entries linked to it, you can only modify "
                                                      "the Event Note or the Qualifying Mark "});
}

TEST_F(SaveEventTest, RoadRacesGetTheirDistance) {
    ScriptedUi ui;
    const auto saved = save(draft(30, 8, 0));
    ASSERT_TRUE(saved.saved);
    // Code 8 is saved with its fixed distance, 42195, even though 0 was given.
    EXPECT_EQ(loadMeetEvent(team.db, EventSide::Results, saved.key)->distance, 42195);
}

TEST_F(SaveEventTest, DeletingEvents) {
    ScriptedUi ui;
    // Answers yes to every question, so the decathlon gets its sub-events.
    ui.answerAll(Answer::Yes);
    const auto decathlon = save(draft(12, 23, 0));
    const auto dash = save(draft(1, 1, 100));
    team.addResult(meet, dash.key);
    const auto firstSub = team.db.scalarInt("SELECT MIN(MTEVENT) FROM MTEVENT WHERE MultiEventID = ?", decathlon.key);

    ui.clear();
    EXPECT_FALSE(DeleteMeetEvent(team.db, EventSide::Results, dash.key));
    EXPECT_FALSE(DeleteMeetEvent(team.db, EventSide::Results, *firstSub));
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{
                                 "That event has at least one Result linked to it.  Can't delete.",
                                 "You can not delete Sub-Events separately.  You must delete the Multi-Event they "
                                 "are under."}));

    // A result in one of its disciplines keeps the combined event; without it, all of it goes.
    team.addResult(meet, *firstSub);
    // A result in any sub-event blocks deleting the combined event.
    EXPECT_FALSE(DeleteMeetEvent(team.db, EventSide::Results, decathlon.key));
    team.db.exec("DELETE FROM RESULT WHERE MTEVENT = ?", *firstSub);
    EXPECT_TRUE(DeleteMeetEvent(team.db, EventSide::Results, decathlon.key));
    // Deleting the combined event also removes its sub-events, leaving only the dash.
    EXPECT_EQ(team.count("SELECT COUNT(*) FROM MTEVENT"), 1);

    const auto entryEvent = save(draft(2, 11, 0), EventSide::Entries);
    team.addEntry(meet, entryEvent.key);
    ui.clear();
    EXPECT_FALSE(DeleteMeetEvent(team.db, EventSide::Entries, entryEvent.key));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"That event has at least one Entry linked to it.  Can't delete."});
}

}  // namespace
}  // namespace sk
