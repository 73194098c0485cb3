#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QTableWidget>

#include "gui/lists/goals_window.h"
#include "gui/main_window.h"
#include "core/app/options.h"
#include "gui/reports/list_report_commands.h"
#include "gui/reports/meet_report_forms.h"
#include "gui/reports/report_window.h"
#include "team_database.h"

namespace sk::gui {
namespace {

class MeetReportsWindows : public test::TeamDatabaseTest {
protected:
    MeetReportsWindows() {
        db().exec("INSERT INTO TEAM (Team, TCode, TName) VALUES (1, 'WHS', 'Westside High')");
        db().exec("INSERT INTO ATHLETE (Athlete, Team, Last, First, Sex) VALUES (1, 1, 'Ruiz', 'Ana', 'F'), "
                  "(2, 1, 'Bell', 'Cora', 'F')");
        meet = addMeet("County Champs", "2026-05-02");
        db().exec("INSERT INTO MTEVENT (MTEVENT, MEET, MTEV, EVENT, DISTANCE, SEX, I_R, LO_HI, EVENT_YM) "
                  "VALUES (1, ?, 1, 1, 100, 'F', 'I', 99, 'M')",
                  meet);
        db().exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, F_P, MTEVENT, EVENT, DISTANCE, SORT_ID, PLACE, "
                  "POINTS, MARK_YD, RANK) VALUES (?, 1, 'I', 1, 1250, 'F', 1, 1, 100, 1250, 1, 1000, 'M', 1), "
                  "(?, 2, 'I', 1, 1290, 'F', 1, 1, 100, 1290, 2, 800, 'M', 1)",
                  meet, meet);
        loadTeamList();
    }

    ReportWindow* onlyReport(MainWindow& main) {
        const auto windows = main.mdiArea()->subWindowList();
        return windows.isEmpty() ? nullptr : qobject_cast<ReportWindow*>(windows.back()->widget());
    }

    std::int64_t meet = 0;
};

TEST_F(MeetReportsWindows, MeetResultsFormChoosesTheMeetAndTheReport) {
    MeetResultsForm form(reports::MeetReport::AwardLabels);
    EXPECT_EQ(form.report(), reports::MeetReport::AwardLabels);
    ASSERT_EQ(form.meetList()->count(), 1);
    EXPECT_EQ(form.choice().meets, std::vector<std::int64_t>{meet});
    EXPECT_EQ(form.choice().places, 3);

    MainWindow main;
    test::ScriptedUi ui;
    showReport([choice = form.choice()] {
        return reports::PrepareMeetResults(session().db(), session().reportDb(), reports::MeetReport::IndividualByEvent,
                                           choice, options(), today());
    });
    auto* window = onlyReport(main);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->document().title, "Individual Meet Results Report");
    EXPECT_EQ(window->document().rows.size(), 2u);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(main.command("reportMeetResults")->isEnabled());
    EXPECT_TRUE(main.command("reportWinLoss")->isEnabled());
}

TEST_F(MeetReportsWindows, HighPointFormKeepsOneRelayChoiceAndSavesChangedPlaces) {
    HighPointForm form;
    form.relayQuarter()->setChecked(true);
    form.relayFull()->setChecked(true);
    EXPECT_FALSE(form.relayQuarter()->isChecked());
    EXPECT_EQ(form.choice().relay, reports::RelayPoints::Full);
    form.placePoints(1)->setValue(10);
    form.placePoints(2)->setValue(8);
    form.savePlaces();
    EXPECT_EQ(reports::GetStoredPoints(db())->points[1], 8);
}

TEST_F(MeetReportsWindows, GoalsWindowStoresTypedGoalsWithTheirToolTips) {
    auto* window = openGoals();
    ASSERT_NE(window, nullptr);
    auto* goals = qobject_cast<GoalsWindow*>(window);
    ASSERT_NE(goals, nullptr);
    goals->athleteChoice()->setCurrentIndex(goals->athleteChoice()->findText("Ruiz, Ana"));
    EXPECT_EQ(goals->sexChoice()->currentData().toString(), "F");
    goals->addEvent();  // 100 m, the first event of the list
    ASSERT_EQ(goals->grid()->rowCount(), 1);
    goals->grid()->item(0, 2)->setText("12.1");
    EXPECT_EQ(goals->grid()->item(0, 2)->text(), "12.10");
    EXPECT_EQ(goals->grid()->item(0, 3)->text(), "12.50");
    EXPECT_EQ(goals->grid()->item(0, 0)->toolTip(), "Event: 100m Dash - Time: 12.10");

    test::ScriptedUi ui;
    goals->grid()->item(0, 2)->setText("abc");
    EXPECT_FALSE(ui.messages().empty());
    EXPECT_EQ(goals->grid()->item(0, 2)->text(), "12.10");
    EXPECT_EQ(db().scalarInt("SELECT COUNT(*) FROM RESULT WHERE I_R = 'G'"), 1);
    window->close();
}

}  // namespace
}  // namespace sk::gui
