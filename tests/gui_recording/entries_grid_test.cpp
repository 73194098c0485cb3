#include <QComboBox>
#include <QListWidget>
#include <QSpinBox>

#include "core/domain/event_codes.h"
#include "gui/recording/athlete_meet_entries_window.h"
#include "gui/recording/event_entries_window.h"
#include "gui/recording/relay_runners_dialog.h"
#include "recording_fixture.h"

namespace sk::gui {
namespace {

class EntriesGridTest : public test::RecordingTest {
protected:
    std::int64_t addEntryEvent(int event, long distance, std::int32_t standard = 0) {
        MeetEvent row;
        row.meet = meet;
        row.number = ++number_;
        row.event = event;
        row.distance = distance;
        row.sex = "M";
        row.loHi = 99;
        row.standard = standard;
        return insertMeetEvent(db(), EventSide::Entries, row);
    }
    std::int64_t bolt = addAthlete("Bolt", "Usain", "M", 101);
    std::int64_t blake = addAthlete("Blake", "Yohan", "M", 102);

private:
    int number_ = 0;
};

TEST_F(EntriesGridTest, AHeatAndLanePairBelongsToOneEntryOfTheEvent) {
    const auto sprint = addEntryEvent(event::kDash, 100);
    const auto other = addEntryEvent(event::kDash, 200);
    EventEntriesWindow window(meet, sprint);
    window.show();
    test::ScriptedUi ui;
    window.addAthlete("Bolt");
    window.addAthlete("Blake");
    auto* grid = window.grid();
    const int boltRow = window.rowOf(bolt), blakeRow = window.rowOf(blake);

    typeInto(grid, boltRow, "heat", "2");
    EXPECT_EQ(ui.messages().back(), "You must enter the athlete in the event before assigning a heat or lane.");
    QTest::keyClick(grid->openEditor(), Qt::Key_Escape);
    for (int row : {boltRow, blakeRow}) {
        typeInto(grid, row, "seed", "10.90");
        typeInto(grid, row, "heat", "2");
    }
    typeInto(grid, boltRow, "lane", "4");
    ui.clear();
    typeInto(grid, blakeRow, "lane", "4");
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Duplicate Heat/Lane combination found."});
    ASSERT_NE(grid->openEditor(), nullptr);
    EXPECT_EQ(grid->openEditor()->text(), "4");
    QTest::keyClick(grid->openEditor(), Qt::Key_Escape);
    EXPECT_EQ(cell(grid, blakeRow, "lane"), "");

    // The same pair in another event is free.
    window.chooseEvent(other);
    window.addAthlete("Blake");
    typeInto(grid, 0, "seed", "21.90");
    typeInto(grid, 0, "heat", "2");
    typeInto(grid, 0, "lane", "4");
    EXPECT_EQ(cell(grid, 0, "lane"), "4");
}

TEST_F(EntriesGridTest, AnEntryOverTheRunningLimitWarnsNamingTheAthleteAndColoursTheCount) {
    db().exec("UPDATE MEET SET MAXRUNENT = 3 WHERE MEET = ?", meet);
    std::vector<std::int64_t> events;
    for (long distance : {100, 200, 400, 800}) events.push_back(addEntryEvent(event::kDash, distance));
    EventEntriesWindow window(meet, events[0]);
    window.show();
    test::ScriptedUi ui;
    for (std::size_t i = 0; i < events.size(); ++i) {
        window.chooseEvent(events[i]);
        window.addAthlete("Bolt");
        typeInto(window.grid(), 0, "seed", "NT");
        const auto colour = window.model()->index(0, window.model()->columnIndex("running")).data(Qt::BackgroundRole);
        EXPECT_EQ(colour.isValid(), i == 3) << i;
        if (i == 3) {
            EXPECT_EQ(colour.value<QColor>(), overLimitColour());
        }
    }
    EXPECT_EQ(cell(window.grid(), 0, "running"), "4");
    window.addAthlete("Blake");
    typeInto(window.grid(), window.rowOf(blake), "seed", "1:59.50");
    screenshot(&window, "entries-over-limit");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].find("Warning: This athlete has exceeded their maximum Run Events."), std::string::npos);
    EXPECT_NE(ui.messages()[0].find("Bolt"), std::string::npos);
    EXPECT_EQ(count("SELECT count(*) FROM ENTRY WHERE Athlete = ? AND Misc = 'N'", bolt), 4);
}

TEST_F(EntriesGridTest, TheBestMarkIsOfferedAsTheSeedUnlessItMissesTheQualifyingMark) {
    db().exec("UPDATE MEET SET ENFORCEQUALIFYING = 1 WHERE MEET = ?", meet);
    const auto sprint = addEntryEvent(event::kDash, 100, 1100);
    const auto old = addMeet("Spring Open", "2024-04-01");
    db().exec("INSERT INTO RESULT (MEET, TEAM, ATHLETE, I_R, EVENT, DISTANCE, MARK_YD, SCORE, SORT_ID, RANK, NT, F_P, "
              "EV_SPEC) VALUES (?1, ?2, ?3, 'I', 1, 100, 'M', 1085, 1085, 1, 0, 'F', ''), "
              "(?1, ?2, ?4, 'I', 1, 100, 'M', 1120, 1120, 1, 0, 'F', '')",
              old, team, bolt, blake);
    EventEntriesWindow window(meet, sprint);
    window.show();
    window.addAthlete("Bolt");
    window.addAthlete("Blake");
    const auto young = addAthlete("Young", "Junior", "M", 301);
    window.addAthlete("Young");
    const int boltRow = window.rowOf(bolt), blakeRow = window.rowOf(blake), youngRow = window.rowOf(young);
    EXPECT_EQ(cell(window.grid(), boltRow, "best"), "10.85");
    EXPECT_EQ(cell(window.grid(), blakeRow, "best"), "11.20*");
    EXPECT_EQ(cell(window.grid(), youngRow, "best"), "NT");

    test::ScriptedUi ui;
    EXPECT_TRUE(window.useBestMark(boltRow));
    EXPECT_EQ(cell(window.grid(), boltRow, "seed"), "10.85");
    for (int row : {blakeRow, youngRow}) {
        EXPECT_FALSE(window.useBestMark(row));
        EXPECT_EQ(ui.messages().back(),
                  "Best time did not make the cut.  If you wish to enter this athlete you must enter a Custom Mark.");
    }
    typeInto(window.grid(), blakeRow, "seed", "11.20");
    EXPECT_EQ(ui.messages().back(), "Input time does not make the Qualifying Mark.");
    EXPECT_EQ(count("SELECT count(*) FROM ENTRY WHERE MtEvent = ?", sprint), 1);
}

TEST_F(EntriesGridTest, EntriesByNameListTheAthletesEventsWithTheChecksOfEntriesByEvent) {
    db().exec("UPDATE MEET SET MAXRUNENT = 1, ENFORCEQUALIFYING = 1 WHERE MEET = ?", meet);
    const auto sprint = addEntryEvent(event::kDash, 100, 1100);
    const auto longer = addEntryEvent(event::kDash, 200);
    const auto jump = addEntryEvent(event::kLongJump, 0);
    AthleteMeetEntriesWindow window(meet, bolt);
    window.show();
    test::ScriptedUi ui;
    ASSERT_EQ(window.grid()->gridModel()->rowCount(), 3);
    auto* grid = window.grid();

    typeInto(grid, window.rowOf(sprint), "seed", "11.20");
    EXPECT_EQ(ui.messages().back(), "Input time does not make the Qualifying Mark.");
    ASSERT_NE(grid->openEditor(), nullptr);
    QTest::keyClick(grid->openEditor(), Qt::Key_Escape);
    typeInto(grid, window.rowOf(sprint), "seed", "10.90");
    typeInto(grid, window.rowOf(longer), "seed", "21.90");
    EXPECT_NE(ui.messages().back().find("Warning: This athlete has exceeded their maximum Run Events."),
              std::string::npos);
    EXPECT_NE(ui.messages().back().find("Bolt"), std::string::npos);
    // Every row is the athlete's: each shows the new count, coloured over the limit.
    const auto running = window.grid()->gridModel()->index(window.rowOf(jump), grid->gridModel()->columnIndex("running"));
    EXPECT_EQ(running.data().toString(), "2");
    EXPECT_EQ(running.data(Qt::BackgroundRole).value<QColor>(), overLimitColour());
    EXPECT_EQ(cell(grid, window.rowOf(longer), "seed"), "21.90");
    EXPECT_EQ(count("SELECT count(*) FROM ENTRY WHERE Athlete = ?", bolt), 2);
}

TEST_F(EntriesGridTest, ARelayTeamIsOfferedItsFastestRelayAsTheSeed) {
    MeetEvent race;
    race.event = event::kRelay;
    race.distance = 400;
    race.sex = "M";
    race.kind = "R";
    race.loHi = 99;
    race.meet = addMeet("Spring Open", "2024-04-01");
    race.number = 1;
    const auto earlier = insertMeetEvent(db(), EventSide::Results, race);
    for (const int score : {4310, 4210})
        db().exec("INSERT INTO RESULT (MEET, TEAM, ATHLETE, I_R, EVENT, DISTANCE, MARK_YD, SCORE, SORT_ID, RANK, NT, "
                  "F_P, MTEVENT) VALUES (?, ?, ?, 'R', ?, 400, 'M', ?, ?, 1, 0, 'F', ?)",
                  race.meet, team, score, event::kRelay, score, score, earlier);  // a relay key per result
    race.meet = meet;
    const auto relayEvent = insertMeetEvent(db(), EventSide::Entries, race);
    EventEntriesWindow window(meet, relayEvent);
    window.show();
    test::ScriptedUi ui;
    ASSERT_EQ(window.addRelay(team, "A"), 0);
    EXPECT_EQ(cell(window.grid(), 0, "best"), "42.10");
    ASSERT_TRUE(window.grid()->rowCommands(0).contains("Use Best Mark"));
    EXPECT_TRUE(window.useBestMark(0));
    EXPECT_EQ(cell(window.grid(), 0, "seed"), "42.10");
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(EntriesGridTest, RelayRunnersAreAddedOnLegsOrAsAlternatesAndRemovedByDoubleClick) {
    MeetEvent row;
    row.meet = meet;
    row.number = 9;
    row.event = event::kRelay;
    row.distance = 400;
    row.sex = "M";
    row.kind = "R";
    row.loHi = 99;
    const auto relayEvent = insertMeetEvent(db(), EventSide::Entries, row);
    EventEntriesWindow window(meet, relayEvent);
    window.show();
    test::ScriptedUi ui;
    ASSERT_EQ(window.addRelay(team, "A"), 0);
    typeInto(window.grid(), 0, "seed", "43.10");
    RelayRunnersDialog runners(window.lines()[0].who.key, window.event());
    runners.show();
    const auto choose = [&](std::int64_t athlete, int leg) {
        runners.athleteChoice()->setCurrentIndex(runners.athleteChoice()->findData(QVariant::fromValue<qlonglong>(athlete)));
        runners.legChoice()->setValue(leg);
        return runners.addRunner();
    };
    EXPECT_TRUE(choose(bolt, 1));
    EXPECT_TRUE(choose(blake, 0));
    EXPECT_FALSE(choose(bolt, 2));
    EXPECT_TRUE(ui.showedContaining("is already in this relay."));
    ASSERT_EQ(runners.runnerList()->count(), 2);
    EXPECT_EQ(runners.runnerList()->item(0)->text(), "Leg 1: Bolt, Usain");
    EXPECT_EQ(runners.runnerList()->item(1)->text(), "Alternate: Blake, Yohan");
    EXPECT_EQ(count("SELECT count(*) FROM ENTRY WHERE I_R = 'E' AND MtEvent = ?", relayEvent), 2);

    runners.runnerList()->doItemsLayout();
    auto* first = runners.runnerList()->item(0);
    const QRect place = runners.runnerList()->visualItemRect(first);
    QTest::mouseClick(runners.runnerList()->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(runners.runnerList()->viewport(), Qt::LeftButton, {}, place.center());
    ASSERT_EQ(runners.runnerList()->count(), 1);
    EXPECT_EQ(count("SELECT count(*) FROM ENTRY WHERE I_R = 'E' AND Athlete = ?", bolt), 0);
}

}  // namespace
}  // namespace sk::gui
