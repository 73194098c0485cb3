/*
 * Drives the result-recording windows through key strokes, clicks, pastes and row commands the way
 * a person would, then checks what the RESULT and SPLITS tables hold and what the grid shows
 * afterwards. Each test adds events to the fixture's meet, opens an EventResultsWindow (or an
 * AthleteMeetResultsWindow, SplitsWindow or RelayLegsDialog), adds athletes by "Last, First" or by
 * competitor number, and types into cells through typeInto. A ScriptedUi made in the test collects
 * the messages the windows show and gives the scripted answers to their questions. The tests read
 * those messages to tell a refusal from a stored value.
 */
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QSpinBox>

#include "core/domain/event_codes.h"
#include "core/domain/relay_teams.h"
#include "gui/recording/athlete_meet_results_window.h"
#include "gui/recording/event_results_window.h"
#include "gui/recording/relay_legs_dialog.h"
#include "gui/recording/result_cells.h"
#include "gui/recording/splits_window.h"
#include "recording_fixture.h"

namespace sk::gui {
namespace {

// Two male athletes with competitor numbers 101 and 102 exist in every test. The base class is
// fully built before these initialisers run, so the fixture's team is already set when addAthlete
// uses it.
class ResultsGridTest : public test::RecordingTest {
protected:
    std::int64_t bolt = addAthlete("Bolt", "Usain", "M", 101);
    std::int64_t blake = addAthlete("Blake", "Yohan", "M", 102);
};

// Bolt is added by name and Blake by number, which gives rows 0 and 1. A 100m dash is timed, so
// 10.85 is kept as 1085 hundredths and, as the only mark, ranks 1.
TEST_F(ResultsGridTest, ATypedMarkIsStoredRankedAndShownAgainWhileEnterMovesDown) {
    const auto sprint = addEvent(event::kDash, 100);
    EventResultsWindow window(meet, sprint);
    window.show();
    test::ScriptedUi ui;
    // addAthlete returns the grid row the athlete now has.
    ASSERT_EQ(window.addAthlete("Bolt, Usain"), 0);
    ASSERT_EQ(window.addAthlete("102"), 1);
    auto* grid = window.grid();

    typeInto(grid, 0, "mark", "10.85");
    EXPECT_EQ(count("SELECT SCORE FROM RESULT WHERE ATHLETE = ?", bolt), 1085);
    EXPECT_EQ(count("SELECT RANK FROM RESULT WHERE ATHLETE = ?", bolt), 1);
    EXPECT_EQ(cell(grid, 0, "mark"), "10.85");
    // NWI is what an unset wind cell of a sprint shows.
    EXPECT_EQ(cell(grid, 0, "wind"), "NWI");  // a sprint takes wind readings
    // Enter both commits and moves one row down, closing the editor.
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->openEditor(), nullptr);

    // Tab commits and moves right; Escape leaves a cell as it was.
    typeInto(grid, 0, "place", "1", Qt::Key_Tab);
    EXPECT_EQ(count("SELECT PLACE FROM RESULT WHERE ATHLETE = ?", bolt), 1);
    // Tab lands on points, so points is the column right after place.
    EXPECT_EQ(grid->currentIndex().column(), grid->gridModel()->columnIndex("points"));
    // Escape throws the typed "+1.5" away, so the cell still shows NWI; the Enter on the next line
    // stores it.
    typeInto(grid, 0, "wind", "+1.5", Qt::Key_Escape);
    EXPECT_EQ(cell(grid, 0, "wind"), "NWI");
    typeInto(grid, 0, "wind", "+1.5");
    EXPECT_EQ(cell(grid, 0, "wind"), "+1.5");
    typeInto(grid, 1, "mark", "10.92");
    screenshot(&window, "results-sprint");
    // Nothing in this test may raise a message, not even the second mark.
    EXPECT_TRUE(ui.messages().empty());
}

// A refused value leaves its cell in edit with the typed text, so the person can correct it rather
// than type it again.
TEST_F(ResultsGridTest, RefusalsKeepTheCellInEditWithWhatWasTyped) {
    const auto sprint = addEvent(event::kDash, 100);
    EventResultsWindow window(meet, sprint);
    window.show();
    window.addAthlete("Bolt, Usain");
    auto* grid = window.grid();
    test::ScriptedUi ui;

    typeInto(grid, 0, "place", "2");
    // A place is only accepted on a row that already has a mark.
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"You must enter a result before assigning a place."});
    ASSERT_NE(grid->openEditor(), nullptr);
    EXPECT_EQ(grid->openEditor()->text(), "2");
    QTest::keyClick(grid->openEditor(), Qt::Key_Escape);

    // A special result over no result creates the row out of the ranking.
    typeInto(grid, 0, "mark", "DQ");
    // A special result such as DQ creates the row with rank 9999, which keeps it out of the
    // ranking, and stores the special code in NT.
    EXPECT_EQ(count("SELECT RANK FROM RESULT WHERE ATHLETE = ?", bolt), 9999);
    EXPECT_EQ(count("SELECT NT FROM RESULT WHERE ATHLETE = ?", bolt), special::Disqualified);
    EXPECT_EQ(cell(grid, 0, "mark"), "DQ");
    EXPECT_EQ(grid->openEditor(), nullptr);

    // A click on another cell commits as Enter does: refused, the typing stays; stored, the click moves.
    const auto click = [&](int row, const QString& column) {
        const QRect rect = grid->visualRect(grid->gridModel()->index(row, grid->gridModel()->columnIndex(column)));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    };
    // Key_unknown leaves the editor open with "P", so the click below is what commits it.
    typeInto(grid, 0, "round", "P", Qt::Key_unknown);
    ui.clear();
    click(0, "name");
    // The round of a stored result is refused, so the click must not move the current cell away
    // from round.
    EXPECT_EQ(ui.messages(), std::vector<std::string>{
                                 "The round of a stored result stays: add the athlete again for the other round."});
    ASSERT_NE(grid->openEditor(), nullptr);
    EXPECT_EQ(grid->openEditor()->text(), "P");
    EXPECT_EQ(grid->currentIndex().column(), grid->gridModel()->columnIndex("round"));
    ui.clear();
    // Down commits exactly as the click did: one refusal message, and the editor still holds "P".
    QTest::keyClick(grid->openEditor(), Qt::Key_Down);  // Up and Down leave the cell as a click does
    EXPECT_EQ(ui.messages().size(), 1u);
    ASSERT_NE(grid->openEditor(), nullptr);
    EXPECT_EQ(grid->openEditor()->text(), "P");
    QTest::keyClick(grid->openEditor(), Qt::Key_Escape);
    typeInto(grid, 0, "mark", "10.9", Qt::Key_unknown);
    click(0, "name");
    // Accepted by the click, 10.9 is stored as 1090 and shown with two decimals as "10.90".
    EXPECT_EQ(count("SELECT SCORE FROM RESULT WHERE ATHLETE = ?", bolt), 1090);
    EXPECT_EQ(grid->openEditor(), nullptr);
    EXPECT_EQ(grid->currentIndex().column(), grid->gridModel()->columnIndex("name"));
    EXPECT_EQ(cell(grid, 0, "mark"), "10.90");
}

// A sub-event result is refused until its combined-event total exists, and the total's row offers
// commands that lead to each sub-event.
TEST_F(ResultsGridTest, ASubEventNeedsTheTotalFirstAndTheTotalLeadsToItsSubEvents) {
    const auto decathlon = addEvent(event::kDecathlon, 0);
    // Passing the decathlon's key ties the dash to it as a sub-event.
    const auto sprint = addEvent(event::kDash, 100, "M", "I", decathlon);
    EventResultsWindow window(meet, sprint);
    window.show();
    window.addAthlete("Bolt, Usain");
    test::ScriptedUi ui;
    typeInto(window.grid(), 0, "mark", "10.85");
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"You must enter the result for the Multi Event that this Sub-Event is tied to."});
    ASSERT_NE(window.grid()->openEditor(), nullptr);
    EXPECT_EQ(window.grid()->openEditor()->text(), "10.85");
    QTest::keyClick(window.grid()->openEditor(), Qt::Key_Escape);

    // The same window switches to the decathlon, which needs the athlete added again.
    window.chooseEvent(decathlon);
    window.addAthlete("Bolt, Usain");
    typeInto(window.grid(), 0, "mark", "7500");
    ASSERT_EQ(count("SELECT count(*) FROM RESULT WHERE MTEVENT = ?", decathlon), 1);
    const QStringList commands = window.grid()->rowCommands(0);
    ASSERT_TRUE(commands.contains("Go to 100m Dash M Senior")) << commands.join("|").toStdString();
    // The command changes the window's event, and Bolt already has a row there without another
    // addAthlete.
    window.grid()->runRowCommand(0, "Go to 100m Dash M Senior");
    EXPECT_EQ(window.event().key, sprint);
    ASSERT_EQ(window.rowOf(bolt), 0);
    typeInto(window.grid(), 0, "mark", "10.85");
    // The sub-event result points at the total's RESULT key through MultiResultID.
    EXPECT_EQ(count("SELECT MultiResultID FROM RESULT WHERE MTEVENT = ?", sprint),
              count("SELECT RESULT FROM RESULT WHERE MTEVENT = ?", decathlon));
}

// Score from Marks fills the points of sub-events from their marks and sums them into the total.
// Points typed by hand are kept unless the person asks for them to be computed again, and only
// computed points are coloured.
TEST_F(ResultsGridTest, ScoreFromMarksOnATotalsRowColoursOnlyTheComputedPoints) {
    const auto decathlon = addEvent(event::kDecathlon, 0);
    const auto sprint = addEvent(event::kDash, 100, "M", "I", decathlon);
    const auto jump = addEvent(event::kLongJump, 0, "M", "I", decathlon);
    EventResultsWindow window(meet, decathlon);
    window.show();
    test::ScriptedUi ui;
    window.addAthlete("Bolt, Usain");
    // The placeholder total "1" only has to exist; Score from Marks overwrites it.
    typeInto(window.grid(), 0, "mark", "1");  // a total must stand before its sub-events
    EXPECT_TRUE(window.grid()->rowCommands(0).contains("Score from Marks"));
    window.chooseEvent(sprint);
    window.addAthlete("Bolt, Usain");
    typeInto(window.grid(), 0, "mark", "10.85");
    // The command is offered on the total's row, not on a sub-event's row.
    EXPECT_FALSE(window.grid()->rowCommands(0).contains("Score from Marks"));
    window.chooseEvent(jump);
    window.addAthlete("Bolt, Usain");
    typeInto(window.grid(), 0, "mark", "7.05");
    typeInto(window.grid(), 0, "points", "800");

    window.chooseEvent(decathlon);
    // Answering No keeps the 800 typed for the long jump.
    ui.answer("Compute them again from the marks as well?", Answer::No);
    // The return value is the number of totals scored, one here.
    EXPECT_EQ(window.scoreFromMarks(0), 1);
    EXPECT_TRUE(ui.scriptDone());
    EXPECT_EQ(ui.messages().back(), "Combined-event results scored: 1");
    // 10.85 scores 894, the typed 800 is kept, and 894 + 800 gives 1694.
    EXPECT_EQ(cell(window.grid(), 0, "mark"), "1694");  // 10.85 scores 894, the typed 800 is kept

    const auto pointsCell = [&](std::int64_t meetEvent) {
        window.chooseEvent(meetEvent);
        return window.grid()->gridModel()->index(0, window.grid()->gridModel()->columnIndex("points"));
    };
    auto points = pointsCell(sprint);
    EXPECT_EQ(points.data().toString(), "894");
    EXPECT_EQ(points.data(Qt::BackgroundRole).value<QColor>(), computedPointsColour());
    points = pointsCell(jump);
    EXPECT_EQ(points.data().toString(), "800");
    // Points typed by hand carry no background colour at all.
    EXPECT_FALSE(points.data(Qt::BackgroundRole).isValid());
    screenshot(&window, "results-combined-points");
}

// Fraser is female and Young is born 2018, so neither fits the male event made with the range
// value 1718. Each is added only if the question is answered Yes.
TEST_F(ResultsGridTest, AnAthleteOutsideTheEventIsAddedOnlyWhenThePersonAgrees) {
    addAthlete("Fraser", "Shelly-Ann", "F", 201);
    addAthlete("Young", "Junior", "M", 301, "2018-01-01");
    const auto sprint = addEvent(event::kDash, 100, "M", "I", 0, 1718);
    EventResultsWindow window(meet, sprint);
    window.show();
    test::ScriptedUi ui;
    // The answers are used in order: No for the first athlete asked about, Fraser, then Yes for
    // Young.
    ui.answer("is not of this event's sex or age range", Answer::No);
    ui.answer("is not of this event's sex or age range", Answer::Yes);
    // -1 means no row was added, both on a No and on an unknown name.
    EXPECT_EQ(window.addAthlete("201"), -1);
    EXPECT_EQ(window.addAthlete("Young, Junior"), 0);
    EXPECT_EQ(window.addAthlete("Nobody"), -1);
    EXPECT_TRUE(ui.scriptDone());
    EXPECT_EQ(ui.messages().back(), "No athlete has that name or competitor number.");
    // Athletes of the event's sex and age range are offered by name.
    auto* completer = window.athleteField()->completer();
    ASSERT_NE(completer, nullptr);
    // An empty prefix lists every completion; setCurrentRow returns false once the row is past the
    // end, which ends the loop.
    completer->setCompletionPrefix("");
    QStringList offered;
    for (int row = 0; completer->setCurrentRow(row); ++row) offered << completer->currentCompletion();
    // Young is left out even after being added, and Fraser is left out too; only Blake and Bolt
    // are offered, in alphabetical order.
    EXPECT_EQ(offered, (QStringList{"Blake, Yohan", "Bolt, Usain"}));
}

// Six athletes are added, and a pasted column fills marks down from the current cell.
TEST_F(ResultsGridTest, PastingAColumnOfMarksStoresEachUntilTheFirstRefusal) {
    const auto sprint = addEvent(event::kDash, 100);
    for (int i = 0; i < 4; ++i) addAthlete("Runner" + std::to_string(i), "A", "M", 400 + i);
    EventResultsWindow window(meet, sprint);
    window.show();
    for (const char* name : {"Blake", "Bolt", "Runner0", "Runner1", "Runner2", "Runner3"}) window.addAthlete(name);
    auto* grid = window.grid();
    grid->setCurrentIndex(grid->gridModel()->index(0, grid->gridModel()->columnIndex("mark")));
    test::ScriptedUi ui;
    // The "\t1" on the second line belongs to the next column over, yet the five marks still give
    // five stored results.
    QApplication::clipboard()->setText("10.85\n10.90\t1\n11.02\n11.10\n11.25\n");
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(count("SELECT count(*) FROM RESULT WHERE MTEVENT = ?", sprint), 5);
    EXPECT_EQ(cell(grid, 4, "mark"), "11.25");
    // The current cell ends on the last pasted row, row 4.
    EXPECT_EQ(grid->currentIndex().row(), 4);

    // "abc" is refused first, so nothing after it is stored and 0 is returned.
    EXPECT_EQ(grid->pasteColumn("abc\n12.00"), 0);
    EXPECT_FALSE(ui.messages().empty());
    EXPECT_EQ(count("SELECT count(*) FROM RESULT WHERE MTEVENT = ?", sprint), 5);
}

// A relay team row is made from the fixture's team and leg "a" and shown as "NOR A". Its four legs
// are chosen in a dialog, and a leg time is saved from the splits window as that athlete's own
// result.
TEST_F(ResultsGridTest, ARelayIsMadeFromTheGridAndItsLegsAreSavedFromTheSplitsWindow) {
    const auto relay = addEvent(event::kRelay, 400, "M", "R");
    const auto smith = addAthlete("Smith", "Al", "M", 501);
    const auto jones = addAthlete("Jones", "Bo", "M", 502);
    EventResultsWindow window(meet, relay);
    window.show();
    test::ScriptedUi ui;
    const int row = window.addRelay(team, "a");
    ASSERT_EQ(row, 0);
    EXPECT_EQ(cell(window.grid(), 0, "name"), "NOR A");
    const auto relayKey = window.lines()[0].who.key;

    RelayLegsDialog legs(relayKey, window.event());
    ASSERT_EQ(legs.legChoices().size(), 4u);
    const auto choose = [&](int leg, std::int64_t athlete) {
        auto* box = legs.legChoices()[static_cast<std::size_t>(leg)];
        // Each leg box carries the athlete's key as item data, so findData picks the entry.
        box->setCurrentIndex(box->findData(QVariant::fromValue<qlonglong>(athlete)));
    };
    choose(0, smith);
    choose(1, smith);
    // Smith on two legs is refused, and nothing is saved.
    EXPECT_FALSE(legs.save());
    EXPECT_EQ(ui.messages().back(), "An athlete can run only one leg of a relay.");
    choose(1, jones);
    EXPECT_TRUE(legs.save());
    EXPECT_EQ(relayLegs(db(), relayKey)[1], jones);

    typeInto(window.grid(), 0, "mark", "42.50");
    EXPECT_EQ(count("SELECT SCORE FROM RESULT WHERE ATHLETE = ? AND I_R = 'R'", relayKey), 4250);
    auto* splits = qobject_cast<SplitsWindow*>(window.openSplits(0));
    ASSERT_NE(splits, nullptr);
    ASSERT_TRUE(splits->isRelay());
    typeInto(splits->grid(), 0, "time", "10.80");
    typeInto(splits->grid(), 1, "time", "21.50");
    typeInto(splits->grid(), 1, "distance", "100");
    // A split row shows Not Saved until saveLeg stores it.
    EXPECT_EQ(cell(splits->grid(), 1, "status"), "Not Saved");
    // The first save of the leg asks Save and the second asks Update, so both answers are scripted
    // up front.
    ui.answer("Save Bo Jones Run as a Relay Leg ?", Answer::Yes);
    ui.answer("Update Bo Jones Run as a Relay Leg ?", Answer::Yes);
    EXPECT_TRUE(splits->saveLeg(1));
    EXPECT_EQ(cell(splits->grid(), 1, "status"), "Saved");
    screenshot(&window, "results-relay");
    screenshot(splits, "splits-window");
    EXPECT_TRUE(splits->saveLeg(1));
    EXPECT_EQ(count("SELECT count(*) FROM RESULT WHERE I_R = 'N' AND ATHLETE = ?", jones), 1);
    // Jones's leg is 21.50 minus 10.80, which is 1070 hundredths, kept as an individual result
    // (I_R 'N'). Saving twice updates that one row instead of adding another.
    EXPECT_EQ(count("SELECT SCORE FROM RESULT WHERE I_R = 'N' AND ATHLETE = ?", jones), 1070);

    ui.answer("Do you want to save the changes you made to the Split times ?", Answer::Yes);
    EXPECT_TRUE(splits->close());
    // Closing with unsaved split times asks first, and Yes stores both splits under the relay's
    // result key.
    EXPECT_EQ(count("SELECT count(*) FROM SPLITS WHERE SplitID = ?", window.lines()[0].result->key), 2);
    EXPECT_TRUE(ui.scriptDone());
}

// The window lists one row per meet event of the athlete's sex, so the women's dash is left out.
TEST_F(ResultsGridTest, ResultsByNameListTheMeetsEventsOfTheAthletesSex) {
    const auto sprint = addEvent(event::kDash, 100);
    const auto jump = addEvent(event::kLongJump, 0);
    addEvent(event::kDash, 100, "F");
    AthleteMeetResultsWindow window(meet, std::nullopt);
    window.show();
    test::ScriptedUi ui;
    ASSERT_TRUE(window.showAthlete("101"));
    ASSERT_EQ(window.grid()->gridModel()->rowCount(), 2);
    typeInto(window.grid(), window.rowOf(jump), "mark", "7.05");
    typeInto(window.grid(), window.rowOf(sprint), "mark", "10.85");
    // A field mark is stored negated, so 7.05 becomes -705, and it is shown with its unit as
    // "7.05m".
    EXPECT_EQ(count("SELECT SCORE FROM RESULT WHERE MTEVENT = ?", jump), -705);
    EXPECT_EQ(count("SELECT SCORE FROM RESULT WHERE MTEVENT = ?", sprint), 1085);
    EXPECT_EQ(cell(window.grid(), window.rowOf(jump), "mark"), "7.05m");
    EXPECT_TRUE(ui.messages().empty());
}

// A result stored through UpdateResultScore, not through the window, appears in the open window's
// lines without any call on the window.
TEST_F(ResultsGridTest, TheGridFollowsResultsStoredElsewhere) {
    const auto sprint = addEvent(event::kDash, 100);
    EventResultsWindow window(meet, sprint);
    window.show();
    ASSERT_EQ(window.lines().size(), 0u);
    test::ScriptedUi ui;
    ParsedMark mark{.mark = 1099, .unit = "M", .timing = "A", .exhibition = "", .special = 0, .text = {}};
    ASSERT_TRUE(UpdateResultScore(db(), {.meet = meet, .team = team, .athlete = blake, .meetEvent = sprint},
                                  mark, {}));
    ASSERT_EQ(window.lines().size(), 1u);
    EXPECT_EQ(cell(window.grid(), 0, "mark"), "10.99");
}

}  // namespace
}  // namespace sk::gui
