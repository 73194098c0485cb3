/*
 * Checks the meet-level event setup against a scratch team database: offering default events,
 * copying entry events to the results side, copying events between meets, and listing meets that
 * share an age grouping. ScriptedUi answers each question with a queued reply and records every
 * message shown, so a test can assert both what was written and what the user saw. Helper methods
 * read events back as short text, so one expected string covers number, letter, distance, code,
 * sex, unit and age range.
 */
#include <gtest/gtest.h>

#include "core/domain/event_setup.h"
#include "core/domain/meet_event_rules.h"
#include "support/scripted_ui.h"
#include "team_db.h"

namespace sk {
namespace {

using test::ScriptedUi;

class EventSetupTest : public ::testing::Test {
protected:
    // "number letter distance/event sex" of every event of a meet, in number order.
    std::vector<std::string> events(EventSide side, std::int64_t meet) {
        std::vector<std::string> list;
        for (const auto& row : loadMeetEvents(team.db, side, meet))
            list.push_back(row.numberText() + " " + std::to_string(row.distance) + "/" + std::to_string(row.event) + " " +
                           row.sex + row.unit + std::to_string(row.loHi));
        return list;
    }

    test::TeamDb team;
};

TEST_F(EventSetupTest, DefaultEventsForBothSexesAfterTheMeetsRelays) {
    const auto outdoor = team.addMeet("Outdoor", "2024-05-18");
    // The last two arguments make this an indoor meet, so it gets the indoor default list.
    const auto indoor = team.addMeet("Indoor", "2024-01-20", "A", "I");
    // A relay at number 40 already exists, so the default events must be numbered after it.
    MeetEvent relay = test::TeamDb::eventRow(outdoor, 40, 19, 1600);
    relay.kind = "R";
    insertMeetEvent(team.db, EventSide::Results, relay);

    // One reply is queued for each question. The first is declined and the later two are accepted.
    ScriptedUi ui;
    ui.answer("Do you want STRIDEKEEPER to automatically load the default events ?", Answer::No)
        .answer("Do you want STRIDEKEEPER to automatically load the default events ?", Answer::Yes)
        .answer("Do you want STRIDEKEEPER to automatically load the default events ?", Answer::Yes);
    // A declined offer returns false and leaves only the relay.
    EXPECT_FALSE(OfferDefaultEvents(team.db, outdoor, EventSide::Results, 400));
    EXPECT_EQ(events(EventSide::Results, outdoor).size(), 1u);
    EXPECT_TRUE(OfferDefaultEvents(team.db, outdoor, EventSide::Results, 400));
    EXPECT_EQ(ui.messages().front(),
              "No events have been setup for the selected Meet.\r\n"
              "Do you want STRIDEKEEPER to automatically load the default events ?");
    const auto list = events(EventSide::Results, outdoor);
    // The 49 rows are the relay plus 24 outdoor events for each sex. Men run from 41 to 64 and
    // women from 65 to 88.
    ASSERT_EQ(list.size(), 49u);
    EXPECT_EQ(list[1], "41 100/1 MM99");
    EXPECT_EQ(list[7], "47 10/3 ME99");
    EXPECT_EQ(list[13], "53 110/5 MM99");
    EXPECT_EQ(list[25], "65 100/1 FM99");
    EXPECT_EQ(list[37], "77 100/5 FM99");
    EXPECT_EQ(list.back(), "88 0/16 FM99");
    // With individual events the question is not asked again.
    EXPECT_TRUE(OfferDefaultEvents(team.db, outdoor, EventSide::Results, 400));

    // The indoor meet has no relays, so its 27 events per sex are numbered from 1, which gives 54
    // in all.
    EXPECT_TRUE(OfferDefaultEvents(team.db, indoor, EventSide::Entries, 400));
    const auto indoorList = events(EventSide::Entries, indoor);
    ASSERT_EQ(indoorList.size(), 54u);
    EXPECT_EQ(indoorList[7], "8 500/2 MM99");
    EXPECT_EQ(indoorList[53], "54 0/17 FM99");
}

TEST_F(EventSetupTest, EntryEventsBecomeResultEvents) {
    const auto meet = team.addMeet("Relays", "2024-04-06");
    team.addEvent(EventSide::Entries, meet, 2, 11, 0, "F", 1516);
    team.addEvent(EventSide::Entries, meet, 1, 1, 100, "M", 1516, "B");
    // This event has number 0 and the copy does not bring it over. Only the two numbered events
    // appear below.
    team.addEvent(EventSide::Entries, meet, 0, 1, 200);

    ScriptedUi ui;
    ui.answer("Do you want to copy the Entry Events for use with Results?", Answer::Yes);
    EXPECT_TRUE(OfferEntryEventsForResults(team.db, meet));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"There are no Result Events defined for this Meet.\r\n"
                                                      "Do you want to copy the Entry Events for use with Results?"});
    EXPECT_EQ(events(EventSide::Results, meet), (std::vector<std::string>{"1B 100/1 MM1516", "2 0/11 FM1516"}));
    // Result events now exist, so a second offer also returns true.
    EXPECT_TRUE(OfferEntryEventsForResults(team.db, meet));
}

// Adds a source meet with a women's code-24 event that has seven sub-events, a dash and a relay,
// which makes ten rows to copy.
class CopyEventsTest : public EventSetupTest {
protected:
    void SetUp() override {
        ScriptedUi ui;
        // Answers yes to the sub-event question, so SaveEvent creates the seven sub-events under
        // number 5.
        ui.answerAll(Answer::Yes);
        parent = SaveEvent(team.db, EventSide::Results, test::TeamDb::eventRow(source, 5, 24, 0, "F", 1718), 400).key;
        team.addEvent(EventSide::Results, source, 1, 1, 100, "F", 1718);
        MeetEvent relay = test::TeamDb::eventRow(source, 9, 19, 1600, "F", 1718);
        relay.kind = "R";
        insertMeetEvent(team.db, EventSide::Results, relay);
    }

    // The combined event each sub-event of a meet points at, by its number.
    std::vector<std::string> links(std::int64_t meet) {
        return team.texts(
            "SELECT s.MTEV || s.MTEVX || '->' || COALESCE(p.MTEV || p.MTEVX || ' ' || p.MEET, 'none') FROM MTEVENT s "
            "LEFT JOIN MTEVENT p ON p.MTEVENT = s.MultiEventID WHERE s.MEET = ? AND s.MultiEventID > 0 ORDER BY s.MTEVX",
            meet);
    }

    // These initialisers run when the fixture is built, after the base class creates team, so both
    // meets exist before SetUp.
    std::int64_t source = team.addMeet("Combined events", "2024-06-01");
    std::int64_t target = team.addMeet("Combined events", "2025-06-07");
    std::int64_t parent = 0;
};

TEST_F(CopyEventsTest, SubEventsFollowTheirCopiedCombinedEvent) {
    ScriptedUi ui;
    // The source has no entry events, so the copy falls back to result events and copies all ten.
    EXPECT_EQ(CopyEvents(team.db, source, target, EventSide::Results), 10);
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"No Entry Events found in selected Meet.  Will try to copy Result Events."});
    const std::string to = " " + std::to_string(target);
    // Copied sub-events must point at the copied parent in the target meet, not at the source's
    // parent.
    EXPECT_EQ(links(target), (std::vector<std::string>{"51->5" + to, "52->5" + to, "53->5" + to, "54->5" + to,
                                                       "55->5" + to, "56->5" + to, "57->5" + to}));
    EXPECT_EQ(links(source).front(), "51->5 " + std::to_string(source));

    // Only the relays, over the events already there.
    ui.clear();
    ui.answer("Do you want to overwrite the existing Result events?", Answer::Yes);
    // The filter "R" copies only relays. After the overwrite is confirmed, the target holds only
    // the relay.
    EXPECT_EQ(CopyEvents(team.db, source, target, EventSide::Results, std::string("R")), 1);
    EXPECT_EQ(ui.messages().front(), "There are already Result Events for this Meet.\r\n"
                                     "Do you want to overwrite the existing Result events?");
    EXPECT_EQ(events(EventSide::Results, target), std::vector<std::string>{"9 1600/19 FM1718"});
}

TEST_F(CopyEventsTest, RefusalsLeaveTheTargetAsItWas) {
    const auto other = team.addMeet("Empty", "2025-01-01");
    team.addEvent(EventSide::Entries, target, 3, 11, 0);
    ScriptedUi ui;
    // Copying a meet onto itself is refused before any question is asked.
    EXPECT_EQ(CopyEvents(team.db, source, source, EventSide::Results), 0);
    ui.answer("Do you want to overwrite the existing events ?", Answer::No);
    EXPECT_EQ(CopyEvents(team.db, source, target, EventSide::Entries), 0);
    ui.answer("Do you want to overwrite the existing events ?", Answer::Yes);
    // The empty meet has neither entry nor result events. The copy returns 0 and leaves the
    // target's event in place.
    EXPECT_EQ(CopyEvents(team.db, other, target, EventSide::Entries), 0);
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{
                                 "You are trying to copy events from the current meet to itself.",
                                 "There are already Entry Events for this Meet.\r\nDo you want to overwrite the existing events ?",
                                 "There are already Entry Events for this Meet.\r\nDo you want to overwrite the existing events ?",
                                 "No Entry Events found in selected Meet.  Will try to copy Result Events.",
                                 "You selected meet does not have any Events defined."}));
    // The second dialog's title is checked as spelled.
    EXPECT_EQ(ui.shown()[1].title, "Overwrite Exiting Entry Events");
    EXPECT_EQ(events(EventSide::Entries, target), std::vector<std::string>{"3 0/11 MM1314"});

    ui.clear();
    team.addEntry(target, 1);
    team.addResult(target, 1);
    // Once the target has entries or results, each copy is refused without asking to overwrite.
    EXPECT_EQ(CopyEvents(team.db, source, target, EventSide::Entries), 0);
    EXPECT_EQ(CopyEvents(team.db, source, target, EventSide::Results), 0);
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"This meet already has entries.  You can't copy new events.",
                                                       "This meet already has results.  You can't copy new events."}));
}

TEST_F(CopyEventsTest, MeetsOfTheSameAgeGrouping) {
    const auto divisions = team.addMeet("Division meet", "2024-07-01", "D");
    // A meet with an empty grouping still matches the target's grouping.
    team.addMeet("Unset grouping", "2023-07-01", "");
    ScriptedUi ui;
    std::vector<std::string> names;
    // The list leaves out the target itself and the "D" meet. It does not depend on any dialog.
    for (const auto& meet : MeetsMatchingGrouping(team.db, target)) names.push_back(meet.name + " " + toIsoText(*meet.start));
    EXPECT_EQ(names, (std::vector<std::string>{"Combined events 2024-06-01", "Unset grouping 2023-07-01"}));
    EXPECT_TRUE(ui.messages().empty());
    // No other meet has grouping "D", so the list is empty and a message names the grouping.
    EXPECT_TRUE(MeetsMatchingGrouping(team.db, divisions).empty());
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"No meets availible that match Event Age Grouping of current meet (D)"});
}

}  // namespace
}  // namespace sk
