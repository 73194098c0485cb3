#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include "core/domain/event_codes.h"
#include "core/domain/results_entry.h"
#include "gui/record/record_browser.h"
#include "gui/events/event_window.h"
#include "gui/events/meet_events_panel.h"
#include "team_database.h"

namespace sk::gui {
namespace {

class MeetEventsTest : public test::TeamDatabaseTest {
protected:
    std::int64_t meet = addMeet("County Championships", "2024-05-18");
    MeetEventsPanel panel{meet};

    // Fills the dialog of a new result event: number, event code, distance, sex.
    EventWindow* newEvent(const QString& number, int event, const QString& distance, const QString& sex) {
        EventWindow* window = panel.openEvent(EventSide::Results, 0);
        window->numberEdit()->setText(number);
        window->eventBox()->setCurrentIndex(window->eventBox()->findData(event));
        window->distanceEdit()->setText(distance);
        window->sexBox()->setCurrentIndex(window->sexBox()->findData(sex));
        return window;
    }
};

TEST_F(MeetEventsTest, ADecathlonSavedWithEnterGetsItsTenSubEvents) {
    EventWindow* window = newEvent("7", event::kDecathlon, "", "M");
    test::ScriptedUi ui;
    ui.answer("Create sub events for this Decathlon ?", Answer::Yes);
    QTest::keyClick(window->numberEdit(), Qt::Key_Return);
    EXPECT_TRUE(ui.showed("New Event Added"));
    EXPECT_NE(window->event().key, 0);

    RecordBrowser* results = panel.browser(EventSide::Results);
    ASSERT_EQ(results->visibleRows(), 11);
    const auto cell = [&](int row, int column) { return results->view()->model()->index(row, column).data().toString(); };
    EXPECT_EQ(cell(0, 2), "Decathlon");
    EXPECT_EQ(cell(1, 1), "1");
    EXPECT_EQ(cell(1, 2), "100m Dash");
    EXPECT_EQ(cell(10, 1), "O");
    EXPECT_EQ(cell(10, 2), "1500m Run");
    EXPECT_EQ(count("SELECT count(*) FROM MTEVENT WHERE MultiEventID = ? AND MTEV = 7 AND EVENT_YM = 'M'",
                    window->event().key),
              10);
    window->close();
}

TEST_F(MeetEventsTest, RefusedEventsKeepTheDialogOpenWithTheCoreMessage) {
    struct Case {
        QString number;
        int event;
        QString distance;
        QString sex;
        std::string message;
    };
    const Case cases[] = {
        {"1000", event::kDash, "100", "M", "Event number range is 1 to 999 !"},
        {"", event::kDash, "100", "M", "Event number required !"},
        {"3", event::kDash, "", "M", "Please select a Distance for the event."},
        {"3", event::kDash, "100", "", "Please select a gender for the event."},
        {"3", event::kMileRun, "1.5.2", "F", "Invalid distance !"},
    };
    for (const auto& c : cases) {
        EventWindow* window = newEvent(c.number, c.event, c.distance, c.sex);
        test::ScriptedUi ui;
        EXPECT_FALSE(window->save()) << c.message;
        EXPECT_EQ(ui.messages(), std::vector<std::string>{c.message});
        ui.answer("Do you want to save the changes", Answer::No);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->close();
        delete window;
    }
    EXPECT_EQ(count("SELECT count(*) FROM MTEVENT WHERE MEET = ?", meet), 0);
}

TEST_F(MeetEventsTest, ATypedMileAndAnAgeRangeAreStoredAndShownAgain) {
    EventWindow* window = newEvent("12A", event::kMileRun, "1.5", "F");
    window->lowAgeBox()->setValue(13);
    window->highAgeBox()->setValue(14);
    window->noteEdit()->setText("Invitational");
    {
        test::ScriptedUi ui;
        ASSERT_TRUE(window->save());
    }
    const std::int64_t key = window->event().key;
    window->close();
    auto st = db().query("SELECT MTEV, MTEVX, DISTANCE, LO_HI, EV_SPEC, SEX, I_R FROM MTEVENT WHERE MTEVENT = ?", key);
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.integer(0), 12);
    EXPECT_EQ(st.text(1), "A");
    EXPECT_EQ(st.integer(2), 15);
    EXPECT_EQ(st.integer(3), 1314);
    EXPECT_EQ(st.text(4), "Invitational");
    EXPECT_EQ(st.text(5), "F");
    EXPECT_EQ(st.text(6), "I");

    EventWindow* again = panel.openEvent(EventSide::Results, key);
    EXPECT_EQ(again->numberEdit()->text(), "12A");
    EXPECT_EQ(again->distanceEdit()->text(), "1.5");
    EXPECT_EQ(again->lowAgeBox()->value(), 13);
    EXPECT_FALSE(again->hasChanges());
    again->close();
}

TEST_F(MeetEventsTest, DefaultEventsCopiesAndEntryEventsForResults) {
    test::ScriptedUi ui;
    EXPECT_EQ(panel.loadDefaultEvents(EventSide::Entries), 48);  // 24 outdoor events for each sex
    EXPECT_EQ(panel.browser(EventSide::Entries)->visibleRows(), 48);
    EXPECT_EQ(panel.loadDefaultEvents(EventSide::Entries), 0);
    EXPECT_EQ(ui.messages().back(), "The default events can only be loaded into a meet without events.");

    ui.answer("Do you want to copy the Entry Events for use with Results?", Answer::Yes);
    EXPECT_TRUE(panel.copyEntryEventsToResults());
    EXPECT_EQ(panel.browser(EventSide::Results)->visibleRows(), 48);

    MeetEventsPanel other(addMeet("Dual Meet", "2024-05-25"));
    EXPECT_EQ(other.copyEventsFrom(EventSide::Entries, meet, std::string("I")), 48);
    EXPECT_EQ(other.browser(EventSide::Entries)->visibleRows(), 48);
    EXPECT_EQ(other.copyEventsFrom(EventSide::Entries, other.meet(), std::nullopt), 0);
    EXPECT_EQ(ui.messages().back(), "You are trying to copy events from the current meet to itself.");
}

TEST_F(MeetEventsTest, DeletingAsksFirstAndRefusesASubEvent) {
    {
        EventWindow* window = newEvent("1", event::kHeptathlon, "", "F");
        test::ScriptedUi ui;
        ui.answer("Create sub events", Answer::Yes);
        ASSERT_TRUE(window->save());
        window->close();
    }
    RecordBrowser* results = panel.browser(EventSide::Results);
    ASSERT_EQ(results->visibleRows(), 8);
    test::ScriptedUi ui;
    ui.answer("Do you want to delete the event ", Answer::Yes);
    EXPECT_FALSE(panel.deleteEvent(EventSide::Results, results->keyAtVisibleRow(1)));
    EXPECT_EQ(ui.messages().back(),
              "You can not delete Sub-Events separately.  You must delete the Multi-Event they are under.");
    ui.answer("Do you want to delete the event ", Answer::No);
    EXPECT_FALSE(panel.deleteEvent(EventSide::Results, results->keyAtVisibleRow(0)));
    ui.answer("Do you want to delete the event Heptathlon F Senior ?", Answer::Yes);
    EXPECT_TRUE(panel.deleteEvent(EventSide::Results, results->keyAtVisibleRow(0)));
    EXPECT_EQ(results->visibleRows(), 0);
}

TEST_F(MeetEventsTest, ScoreFromMarksScoresTheChosenCombinedEventOrTheWholeMeet) {
    EventWindow* window = newEvent("4", event::kDecathlon, "", "M");
    {
        test::ScriptedUi ui;
        ui.answer("Create sub events", Answer::Yes);
        ASSERT_TRUE(window->save());
    }
    const std::int64_t decathlon = window->event().key;
    window->close();
    RecordBrowser* results = panel.browser(EventSide::Results);
    const auto subEvent = [&](int row) { return results->keyAtVisibleRow(row); };
    const auto store = [&](std::int64_t meetEvent, std::int64_t athlete, const char* mark) {
        return EnterTypedResult(db(), {.meet = meet, .team = 1, .athlete = athlete, .meetEvent = meetEvent}, mark, {})
            .has_value();
    };
    for (std::int64_t athlete : {1, 2}) ASSERT_TRUE(store(decathlon, athlete, "1"));
    ASSERT_TRUE(store(subEvent(1), 1, "10.80"));  // 906 points
    ASSERT_TRUE(store(subEvent(2), 1, "7.10"));   // 838 points
    ASSERT_TRUE(store(subEvent(1), 2, "10.00"));  // 1096 points
    const auto totalOf = [&](std::int64_t athlete) {
        return db().scalarInt("SELECT SCORE FROM RESULT WHERE MTEVENT = ? AND ATHLETE = ?", decathlon, athlete);
    };

    // The 100 m row chosen: its decathlon is scored.
    results->view()->setCurrentIndex(results->view()->model()->index(1, 0));
    test::ScriptedUi ui;
    ui.answer("Compute them again from the marks as well?", Answer::No);
    EXPECT_EQ(panel.scoreFromMarks(), 2);
    EXPECT_EQ(totalOf(1), -174400);
    EXPECT_EQ(totalOf(2), -109600);
    EXPECT_EQ(ui.messages().back(), "Combined-event results scored: 2");

    ui.answer("Compute them again from the marks as well?", Answer::Cancel);
    EXPECT_EQ(panel.scoreFromMarks(), std::nullopt);
    EXPECT_EQ(ui.messages().back(), "Points typed for sub-events are kept. Compute them again from the marks as well?");
}

}  // namespace
}  // namespace sk::gui
