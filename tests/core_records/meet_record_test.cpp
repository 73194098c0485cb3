/*
 * Tests the meet editor: the checks a save makes, the duplicate rule, how fields are stored and
 * read back, and updating event fees. MeetEditor holds a record that save checks and writes and
 * open loads by key. Each refusal shows one message through the ScriptedUi and leaves the MEET
 * table as it was. validMeet gives a record that each case changes in one field.
 */
#include <functional>

#include "core/screens/meet_record.h"
#include "records_fixture.h"

namespace sk {
namespace {

using test::RecordsTest;
using namespace std::chrono;

// The start date of every valid meet here; the date cases step one day either side of it.
constexpr Date kMay18{year{2024}, May, day{18}};

MeetRecord validMeet() {
    MeetRecord meet;
    meet.name = "County Championships";
    meet.start = kMay18;
    // Eight teams set the limit for the finish-place cases below.
    meet.teamsIn = 8;
    return meet;
}

TEST_F(RecordsTest, MeetChecksRunInOrderAndARefusalWritesNothing) {
    struct Case {
        const char* what;
        std::function<void(MeetRecord&)> change;
        const char* message;  // nullptr: accepted
    };
    // An end one day before kMay18 is refused, and one on it passes. A deadline one day after is
    // refused, and one on the day passes. With eight teams, a place of 9 in any of the three is
    // refused, and 8 passes.
    const Case cases[] = {
        {"name", [](MeetRecord& m) { m.name = "  "; }, "Meet Name is required."},
        {"start", [](MeetRecord& m) { m.start.reset(); }, "Start Date is required."},
        {"end a day early", [](MeetRecord& m) { m.end = Date{sys_days{kMay18} - days{1}}; },
         "End Date must be on or after the Start Date."},
        {"end on the day", [](MeetRecord& m) { m.end = kMay18; }, nullptr},
        {"deadline a day late", [](MeetRecord& m) { m.deadline = Date{sys_days{kMay18} + days{1}}; },
         "The Entry Deadline date can not be after the Start Date."},
        {"deadline on the day", [](MeetRecord& m) { m.deadline = kMay18; }, nullptr},
        {"since ticked without date", [](MeetRecord& m) { m.useSince = true; }, "Invalid Since Date"},
        {"team place above teams", [](MeetRecord& m) { m.teamPlace = 9; },
         "Finish place must be less than or equal to the number of teams."},
        {"men's place above teams", [](MeetRecord& m) { m.menPlace = 9; },
         "Finish place must be less than or equal to the number of teams."},
        {"women's place above teams", [](MeetRecord& m) { m.womenPlace = 9; },
         "Finish place must be less than or equal to the number of teams."},
        {"places equal to teams", [](MeetRecord& m) { m.teamPlace = m.menPlace = m.womenPlace = 8; }, nullptr},
    };
    for (const auto& c : cases) {
        test::ScriptedUi ui;
        MeetEditor editor(db());
        editor.record = validMeet();
        // Appending the case's label keeps each accepted meet's name unique, so later cases don't
        // clash on the same name and start date.
        editor.record.name += c.what;
        c.change(editor.record);
        const auto before = count("SELECT count(*) FROM MEET");
        // A save succeeds exactly when the case expects no message.
        EXPECT_EQ(editor.save(), c.message == nullptr) << c.what;
        if (c.message) {
            EXPECT_EQ(ui.messages(), std::vector<std::string>{c.message}) << c.what;
            // A refused save wrote no meet row.
            EXPECT_EQ(count("SELECT count(*) FROM MEET"), before) << c.what;
        } else {
            EXPECT_TRUE(ui.messages().empty()) << c.what;
        }
    }
}

TEST_F(RecordsTest, SameNameOnTheSameStartDateIsADuplicate) {
    test::ScriptedUi ui;
    MeetEditor first(db());
    first.record = validMeet();
    ASSERT_TRUE(first.save());
    ASSERT_TRUE(first.save());  // its own row is no duplicate

    MeetEditor second(db());
    second.record = validMeet();
    second.record.name = "county championships ";
    // The name is compared trimmed and without regard to case. The message quotes it trimmed, with
    // the start date written out in words.
    EXPECT_FALSE(second.save());
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"There is already a meet named 'county championships' with a start date of "
                                       "May 18, 2024\r\nDuplicates are not allowed so please change the meet name or "
                                       "start date."});
    second.record.start = Date{year{2024}, May, day{19}};
    EXPECT_TRUE(second.save());
    EXPECT_EQ(count("SELECT count(*) FROM MEET"), 2);
}

TEST_F(RecordsTest, MeetFieldsAreStoredAndReadBack) {
    test::ScriptedUi ui;
    MeetEditor editor(db());
    editor.startNew("D");
    // startNew takes the given age grouping; the record is then replaced wholesale by validMeet.
    EXPECT_EQ(editor.record.ageGrouping, "D");
    editor.record = validMeet();
    editor.record.kind = MeetKind::CrossCountry;
    editor.record.indoor = true;
    editor.record.individualFee = 4.5;
    editor.record.useSince = true;
    editor.record.since = Date{year{2023}, January, day{1}};
    editor.record.maxRunningEntries = 3;
    ASSERT_TRUE(editor.save());
    const auto key = *editor.record.key;
    // The kind and the indoor flag are stored as the letters 'C' and 'I', and the since date as an
    // ISO date.
    EXPECT_EQ(count("SELECT count(*) FROM MEET WHERE MEET_KIND = 'C' AND OUT_DOOR = 'I' AND SINCE = '2023-01-01'"), 1);

    MeetEditor reader(db());
    ASSERT_TRUE(reader.open(key));
    EXPECT_EQ(reader.record.kind, MeetKind::CrossCountry);
    EXPECT_TRUE(reader.record.indoor);
    EXPECT_DOUBLE_EQ(reader.record.individualFee, 4.5);
    EXPECT_EQ(reader.record.maxRunningEntries, 3);
    EXPECT_TRUE(reader.record.useSince);
    // Opening a meet also makes it the session's current meet.
    EXPECT_EQ(session().currentMeet(), key);

    // Unticking "Use Since Date" takes the date away.
    reader.record.useSince = false;
    ASSERT_TRUE(reader.save());
    EXPECT_EQ(count("SELECT count(*) FROM MEET WHERE SINCE IS NULL"), 1);

    // key + 1 names no meet, so open fails and shows the error.
    EXPECT_FALSE(reader.open(key + 1));
    EXPECT_TRUE(ui.showed("Error trying to find Meet record."));
}

TEST_F(RecordsTest, EventFeesChangeOnlyTheMeetsEntryEventsOfOneKind) {
    const auto meet = addMeet("Dual", "2024-04-02");
    const auto other = addMeet("Other", "2024-04-09");
    // The meet has two individual events and one relay event, and the other meet has one
    // individual event, all at fee 1.
    for (const auto& [m, number, kind] : {std::tuple{meet, 1, "I"}, {meet, 2, "I"}, {meet, 3, "R"}, {other, 1, "I"}})
        db().exec("INSERT INTO MTEVENTE (MEET, MTEV, MTEVX, I_R, FEE) VALUES (?, ?, '', ?, 1)", m, number,
                  std::string(kind));

    test::ScriptedUi ui;
    ui.answer("Update all Individual Event Fees to: 7.5 ?", Answer::Yes);
    // false picks individual events: the meet's two, not its relay and not the other meet's event.
    EXPECT_EQ(UpdateEventFees(db(), meet, false, 7.5), 2);
    EXPECT_TRUE(ui.showed("2 Event Fees updated."));
    EXPECT_EQ(count("SELECT count(*) FROM MTEVENTE WHERE FEE = 7.5"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM MTEVENTE WHERE FEE = 7.5 AND (MEET = ? OR I_R = 'R')", other), 0);

    ui.answer("Update all Relay Event Fees to: 12 ?", Answer::No);
    // Answered No, nothing is updated and no count is returned.
    EXPECT_EQ(UpdateEventFees(db(), meet, true, 12), std::nullopt);
    EXPECT_EQ(count("SELECT count(*) FROM MTEVENTE WHERE FEE = 12"), 0);
}

}  // namespace
}  // namespace sk
