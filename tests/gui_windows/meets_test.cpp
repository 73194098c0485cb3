#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

#include "core/domain/best_marks.h"
#include "core/domain/event_codes.h"
#include "drag_drop.h"
#include "gui/events/event_window.h"
#include "gui/events/meet_events_panel.h"
#include "gui/meets/meet_browser.h"
#include "gui/meets/meet_window.h"
#include "team_database.h"

namespace sk::gui {
namespace {

class MeetsTest : public test::TeamDatabaseTest {
protected:
    // Windows a test leaves open go before its database does.
    ~MeetsTest() override {
        QList<QPointer<QWidget>> open;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<RecordWindow*>(window)) open << window;
        for (const auto& window : open) delete window.data();
    }

    static MeetWindow* openMeet(std::int64_t key) {
        auto* window = new MeetWindow(key);
        window->show();
        return window;
    }

    static QPushButton* button(QWidget* parent, const QString& caption) {
        for (auto* button : parent->findChildren<QPushButton*>())
            if (button->text() == caption) return button;
        ADD_FAILURE() << "no button " << caption.toStdString();
        return nullptr;
    }

    // Runs `act` on the next modal dialog as soon as it shows.
    static void whenDialogShown(std::function<void(QDialog&)> act) {
        auto* poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [poll, act] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                poll->deleteLater();
                poll->stop();
                act(*dialog);
            }
        });
        poll->start();
    }
};

TEST_F(MeetsTest, ANewMeetIsSavedAndGetsADecathlonWithItsSubEvents) {
    MeetBrowser browser;
    MeetWindow* meet = browser.openMeet(std::nullopt);
    test::ScriptedUi ui;
    EXPECT_EQ(meet->events()->openEvent(EventSide::Results, 0), nullptr);  // no meet key yet
    EXPECT_EQ(ui.messages().back(), "Please save the meet before adding its events.");

    QTest::keyClicks(meet->nameEdit(), "County Championships");
    QTest::keyClick(meet->nameEdit(), Qt::Key_Return);
    EXPECT_EQ(ui.messages().back(), "Start Date is required.");
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM MEET"), 0);
    QTest::keyClicks(meet->startField()->edit(), "5/18/2024");
    QTest::keyClick(meet->startField()->edit(), Qt::Key_Return);
    ASSERT_TRUE(meet->record().key);
    EXPECT_FALSE(meet->hasChanges());
    EXPECT_EQ(meet->windowTitle(), "Meet: County Championships");
    EXPECT_EQ(browser.visibleRows(), 1);

    EventWindow* decathlon = meet->events()->openEvent(EventSide::Results, 0);
    ASSERT_NE(decathlon, nullptr);
    EXPECT_EQ(decathlon->numberEdit()->text(), "1");
    decathlon->eventBox()->setCurrentIndex(decathlon->eventBox()->findData(event::kDecathlon));
    decathlon->sexBox()->setCurrentIndex(decathlon->sexBox()->findData(QStringLiteral("M")));
    ui.answer("Create sub events for this Decathlon ?", Answer::Yes);
    QTest::keyClick(decathlon->numberEdit(), Qt::Key_Return);
    EXPECT_TRUE(ui.showed("New Event Added"));
    decathlon->close();
    RecordBrowser* results = meet->events()->browser(EventSide::Results);
    ASSERT_EQ(results->visibleRows(), 11);
    EXPECT_EQ(results->view()->model()->index(10, 2).data().toString(), "1500m Run");
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM MTEVENT WHERE MEET = ? AND MultiEventID > 0", *meet->record().key), 10);
    EXPECT_FALSE(meet->hasChanges());
    meet->close();
}

TEST_F(MeetsTest, EventsAreCopiedFromAMeetOfTheSameGroupingChosenInTheList) {
    const auto source = addMeet("Dual Meet", "2024-04-13");
    addMeet("Youth Games", "2024-04-20", "D");  // run by divisions: not offered
    {
        MeetEventsPanel setup(source);
        test::ScriptedUi quiet;
        ASSERT_EQ(setup.loadDefaultEvents(EventSide::Entries), 48);
    }
    db().exec("INSERT INTO MTEVENTE (MEET, MTEV, EVENT, DISTANCE, SEX, I_R, LO_HI, EVENT_YM) VALUES (?, 49, 19, 1600, 'F', 'R', 99, 'M')",
              source);
    MeetWindow* meet = openMeet(addMeet("County Championships", "2024-05-18"));

    QStringList offered;
    whenDialogShown([&](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>();
        for (int row = 0; row < list->count(); ++row) offered << list->item(row)->text();
        auto* kind = dialog.findChild<QComboBox*>();
        kind->setCurrentIndex(kind->findData(QStringLiteral("I")));
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    test::ScriptedUi ui;
    button(meet->events()->browser(EventSide::Results), "&Copy Events from Meet...")->click();
    EXPECT_EQ(offered, QStringList{"Dual Meet  04/13/2024"});
    EXPECT_EQ(meet->events()->browser(EventSide::Results)->visibleRows(), 48);  // the relay was left out
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM MTEVENT WHERE MEET = ? AND I_R = 'I'", meet->record().key.value()), 48);
    EXPECT_FALSE(meet->hasChanges());
}

TEST_F(MeetsTest, UpdatingFeesSetsTheWindowsFeeOnTheMeetsEntryEventsOfOneKind) {
    const auto meet = addMeet("County Championships", "2024-05-18");
    const auto other = addMeet("Dual Meet", "2024-05-25");
    for (const auto& [key, number, kind] : {std::tuple{meet, 1, "I"}, {meet, 2, "I"}, {meet, 3, "R"}, {other, 1, "I"}})
        db().exec("INSERT INTO MTEVENTE (MEET, MTEV, EVENT, DISTANCE, SEX, I_R, LO_HI) VALUES (?, ?, 1, 100, 'M', ?, 99)", key,
                  number, std::string(kind));
    MeetWindow* window = openMeet(meet);
    window->feeBox(false)->setValue(7.5);
    test::ScriptedUi ui;
    ui.answer("Update all Individual Event Fees to: 7.5 ?", Answer::Yes);
    button(window, "Update Ind Fees")->click();
    EXPECT_EQ(ui.messages().back(), "2 Event Fees updated.");
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM MTEVENTE WHERE FEE = 7.5"), 2);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM MTEVENTE WHERE FEE = 7.5 AND (I_R = 'R' OR MEET <> ?)", meet), 0);
    EXPECT_EQ(window->events()->browser(EventSide::Entries)->view()->model()->index(0, 8).data().toString(), "7.50");
}

TEST_F(MeetsTest, TheSinceDateCountsOnlyWhileItsBoxIsTicked) {
    MeetWindow* window = openMeet(addMeet("County Championships", "2024-05-18"));
    EXPECT_FALSE(window->sinceField()->isEnabled());
    window->useSinceBox()->setChecked(true);
    EXPECT_TRUE(window->sinceField()->isEnabled());
    test::ScriptedUi ui;
    EXPECT_FALSE(window->save());
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Invalid Since Date"});
    QTest::keyClicks(window->sinceField()->edit(), "1/1/2023");
    ASSERT_TRUE(window->save());
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM MEET WHERE SINCE = '2023-01-01'"), 1);
    window->useSinceBox()->setChecked(false);
    ASSERT_TRUE(window->save());
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM MEET WHERE SINCE IS NULL"), 1);
}

TEST_F(MeetsTest, TheSeedRestrictionIsSavedWithTheSinceDateAndTheMeetType) {
    const auto meet = addMeet("County Championships", "2024-05-18");
    db().exec("UPDATE MEET SET MTYPE = 'INV' WHERE MEET = ?", meet);
    MeetWindow* window = openMeet(meet);
    EXPECT_FALSE(window->restrictSeedsBox()->isChecked());
    window->restrictSeedsBox()->setChecked(true);
    window->useSinceBox()->setChecked(true);
    QTest::keyClicks(window->sinceField()->edit(), "1/1/2023");
    test::ScriptedUi ui;
    ASSERT_TRUE(window->save());
    const auto seeds = seedRestriction(db(), meet);
    EXPECT_EQ(seeds.from, Date(std::chrono::year{2023} / 1 / 1));
    EXPECT_EQ(seeds.meetType, "INV");
    EXPECT_TRUE(openMeet(meet)->restrictSeedsBox()->isChecked());
}

TEST_F(MeetsTest, EscapeClosesAfterAskingAboutOpenEventWindowsAndTheMeet) {
    const auto key = addMeet("County Championships", "2024-05-18");
    QPointer<MeetWindow> meet = openMeet(key);
    RecordBrowser* results = meet->events()->browser(EventSide::Results);
    QTest::keyClicks(results->searchBox(), "Dash");  // finding an event is no change of the meet
    EXPECT_FALSE(meet->hasChanges());
    QPointer<EventWindow> event = meet->events()->openEvent(EventSide::Results, 0);
    QTest::keyClicks(event->noteEdit(), "Invitational");
    meet->nameEdit()->selectAll();
    QTest::keyClicks(meet->nameEdit(), "County Finals");

    test::ScriptedUi ui;
    ui.answer("Do you want to save the changes to this record?", Answer::Cancel);
    QTest::keyClick(results->view(), Qt::Key_Escape);  // from the event list: the window's Escape
    EXPECT_TRUE(event && event->isVisible());
    EXPECT_TRUE(meet && meet->isVisible() && results->isVisible());

    ui.answer("Do you want to save the changes to this record?", Answer::No);
    ui.answer("Do you want to save the changes to this record?", Answer::No);
    QTest::keyClick(meet->nameEdit(), Qt::Key_Escape);
    EXPECT_TRUE(ui.scriptDone());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(event);
    EXPECT_FALSE(meet);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM MEET WHERE MNAME = 'County Championships'"), 1);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM MTEVENT"), 0);
}

TEST_F(MeetsTest, MeetsOfDifferentCoursesAreNotMergedAndMeetsADayApartAre) {
    const auto indoor = addMeet("Winter Relays", "2024-01-20", "A", true);
    const auto outdoor = addMeet("Spring Relays", "2024-04-06");
    const auto twin = addMeet("Spring Relays Day 2", "2024-04-07");
    MeetBrowser browser;
    browser.show();
    test::ScriptedUi ui;
    test::dropRow(browser, test::rowOfKey(browser, indoor), test::rowOfKey(browser, outdoor));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"You can't merge meets for different courses."});
    ui.answer("Merge all Meet info, events, results and entries for : ", Answer::Yes);
    test::dropRow(browser, test::rowOfKey(browser, twin), test::rowOfKey(browser, outdoor));
    EXPECT_EQ(browser.visibleRows(), 2);
    EXPECT_EQ(browser.currentKey(), outdoor);
}

TEST_F(MeetsTest, TheMeetBrowserOpensWithTheFavoritesMeetTypeAndDates) {
    addMeet("Winter Games", "2023-12-02");
    addMeet("County Championships", "2024-05-18");
    db().exec("UPDATE MEET SET MTYPE = 'HS'");
    addMeet("Club Night", "2024-05-20");
    loadCodeList();
    FavoriteFilter season;
    season.name = "Season";
    season.meetType = "HS";
    season.since = Date{std::chrono::year{2024}, std::chrono::January, std::chrono::day{1}};
    session().favorite = season;
    MeetBrowser browser;
    EXPECT_EQ(selectedCode(browser.meetTypeFilter()), "HS");
    EXPECT_EQ(browser.visibleRows(), 1);
    browser.sinceFilter()->pick(Date{std::chrono::year{2023}, std::chrono::January, std::chrono::day{1}});
    EXPECT_EQ(browser.visibleRows(), 2);
}

}  // namespace
}  // namespace sk::gui
