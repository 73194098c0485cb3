#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>

#include "gui/main_window.h"
#include "gui/reports/athlete_report_form.h"
#include "gui/reports/list_report_commands.h"
#include "gui/reports/report_window.h"
#include "team_database.h"

namespace sk::gui {
namespace {

using ListReportsMenu = test::TeamDatabaseTest;

TEST_F(ListReportsMenu, CodesReportOpensAReportWindowInTheWorkArea) {
    MainWindow main;
    test::ScriptedUi ui;
    main.command("reportCodes")->trigger();
    ASSERT_EQ(main.mdiArea()->subWindowList().size(), 1);
    auto* window = qobject_cast<ReportWindow*>(main.mdiArea()->subWindowList().front()->widget());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->document().title, "Codes Report");
    EXPECT_EQ(window->document().rows.size(), 13u);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(main.command("reportAthletes")->isEnabled());
    EXPECT_TRUE(main.command("labelAthleteMailing")->isEnabled());

    db().exec("DELETE FROM CODE");
    main.command("reportCodes")->trigger();
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"No codes to report"});
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), 1);
}

TEST_F(ListReportsMenu, TheAthleteFormChoosesTheListAndItsAthletes) {
    db().exec("INSERT INTO TEAM (Team, TCode, TName) VALUES (1, 'WHS', 'Westside High'), (2, 'EHS', 'Eastside High')");
    db().exec("INSERT INTO ATHLETE (Team, Last, First, Sex, Birth, Inactive) VALUES "
              "(1, 'Ruiz', 'Ana', 'F', '2010-03-02', 0), (1, 'Okafor', 'Chidi', 'M', '2008-12-20', 0), "
              "(2, 'Berg', 'Tom', 'M', '2009-01-05', 1)");
    loadTeamList();

    AthleteReportForm form(reports::AthleteList::Labels);
    EXPECT_EQ(form.list(), reports::AthleteList::Labels);
    EXPECT_EQ(form.filter().status, reports::AthleteReportFilter::Status::Active);
    EXPECT_FALSE(form.filter().team);
    EXPECT_FALSE(form.filter().lowAge);
    form.listChoice()->setCurrentIndex(form.listChoice()->findData(QString::number(int(reports::AthleteList::Roster))));
    form.teamChoice()->setCurrentIndex(form.teamChoice()->findData(QStringLiteral("1")));
    form.sexChoice()->setCurrentIndex(form.sexChoice()->findData(QStringLiteral("M")));
    form.lowestAge()->setValue(12);
    const auto filter = form.filter();
    EXPECT_EQ(form.list(), reports::AthleteList::Roster);
    EXPECT_EQ(filter.team, 1);
    EXPECT_EQ(filter.sex, "M");
    EXPECT_EQ(filter.lowAge, 12);
    EXPECT_FALSE(filter.highAge);

    test::ScriptedUi ui;
    auto* roster = showAthleteList(form.list(), filter);
    ASSERT_NE(roster, nullptr);
    EXPECT_EQ(roster->document().title, "Team Roster");
    ASSERT_EQ(roster->document().rows.size(), 1u);
    EXPECT_NE(std::find(roster->document().headerLines.begin(), roster->document().headerLines.end(),
                        "Westside High"),
              roster->document().headerLines.end());
    roster->close();

    form.statusChoice()->setCurrentIndex(form.statusChoice()->findData(QStringLiteral("I")));
    EXPECT_EQ(showAthleteList(form.list(), form.filter()), nullptr);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"No athletes to report"});
}

}  // namespace
}  // namespace sk::gui
