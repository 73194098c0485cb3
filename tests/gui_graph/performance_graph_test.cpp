#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QImage>
#include <QLegendMarker>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QValueAxis>
#include <QXYSeries>

#include <cstdlib>

#include "core/app/data_changes.h"
#include "core/domain/standard_files.h"
#include "gui/athletes/athlete_window.h"
#include "gui/graph/performance_graph.h"
#include "gui/graph/performance_graph_window.h"
#include "gui/main_window.h"
#include "gui/window_host.h"
#include "support/scripted_ui.h"
#include "gui_windows/team_database.h"

namespace sk::gui {
namespace {

// Two sprinters with 100 m marks over two seasons (one goal set), and a long jump.
class PerformanceGraphTest : public test::TeamDatabaseTest {
protected:
    void addMarks() {
        db().exec("INSERT INTO TEAM (Team, TCode, TName) VALUES (1, 'NOR', 'North Harriers')");
        db().exec("INSERT INTO ATHLETE (Athlete, Team, Last, First, Sex) VALUES (1, 1, 'Rowe', 'Ada', 'F'), "
                  "(2, 1, 'Okafor', 'Bea', 'F'), (3, 1, 'Idle', 'Cy', 'M')");
        const char* dates[] = {"2025-04-12", "2025-05-10", "2025-06-14", "2025-07-12", "2026-04-11", "2026-05-09", "2026-06-13"};
        const int ada[] = {1284, 1271, 1290, 1255, 1262, 1248, 1240};
        const int bea[] = {1310, 1295, 1280, 1285, 1266, 1270, 1252};
        for (int m = 0; m < 7; ++m) {
            const auto meet = addMeet("Meet " + std::to_string(m + 1), dates[m]);
            for (const auto& [athlete, score] : {std::pair{1, ada[m]}, std::pair{2, bea[m]}})
                db().exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, F_P, NT, DISTANCE, EVENT, MTEVENT, "
                          "SORT_ID, MARK_YD, WIND) VALUES (?, ?, 'I', 1, ?, 'F', 0, 100, 1, ?, ?, 'M', '+1.2')",
                          meet, athlete, score, meet, score);
        }
        db().exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, F_P, NT, DISTANCE, EVENT, MTEVENT, SORT_ID, "
                  "MARK_YD) VALUES (1, 1, 'I', 1, -520, 'F', 0, 0, 11, 100, -5200, 'M')");
        db().exec("INSERT INTO MEET (MEET, MNAME, START, OUT_DOOR, MTYPE) VALUES (90, 'Goals - Outdoors', '1950-01-01', 'O', 'G')");
        db().exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, F_P, NT, DISTANCE, EVENT, MTEVENT, SORT_ID, "
                  "MARK_YD, RANK) VALUES (90, 1, 'G', 1, 1235, 'F', 0, 100, 1, 900, 1235, 'M', -1)");
    }

    static QStringList seriesNames(QChart* chart) {
        QStringList names;
        for (auto* series : chart->series()) names << series->name();
        return names;
    }
    static QValueAxis* markAxis(QChart* chart) { return qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0)); }
};

TEST_F(PerformanceGraphTest, TheMenuOpensTheGraphOfTwoAthletesWithTipsLinesAndSaving) {
    MainWindow main;
    test::ScriptedUi ui;
    main.command("athletesGraph")->trigger();
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"No athlete has marks to draw yet."});
    addMarks();
    ASSERT_TRUE(CreateStandardFile(db(), {"ST", "State", "O", true}));
    ASSERT_TRUE(AddStandardRow(db(), "ST", {.score = 1260, .distance = 100, .event = 1, .sex = "F"}));
    main.command("athletesGraph")->trigger();
    ASSERT_EQ(main.mdiArea()->subWindowList().size(), 1);
    auto* window = qobject_cast<PerformanceGraphWindow*>(main.mdiArea()->subWindowList().front()->widget());
    ASSERT_NE(window, nullptr);
    main.resize(1200, 800);
    main.mdiArea()->subWindowList().front()->resize(1100, 700);
    EXPECT_EQ(window->athleteBox()->count(), 2);  // only athletes with marks
    ASSERT_TRUE(window->chooseAthlete(1));
    PerformanceGraph* graph = window->graph();
    ASSERT_EQ(graph->eventBox()->count(), 2);
    EXPECT_EQ(graph->eventBox()->itemText(0), "100m Dash");
    EXPECT_EQ(graph->eventBox()->itemText(1), "Long Jump");
    EXPECT_EQ(graph->compareBox()->count(), 2);  // nobody, or the other sprinter
    ASSERT_TRUE(graph->compareWith(2));
    ASSERT_EQ(graph->drawn().size(), 2u);

    EXPECT_EQ(graph->standardBox()->currentIndex(), 0);  // no current standard file: none drawn
    graph->standardBox()->setCurrentIndex(graph->standardBox()->findData(QStringLiteral("ST")));
    QChart* chart = graph->view()->chart();
    EXPECT_EQ(chart->title(), "100m Dash");
    ASSERT_NE(markAxis(chart), nullptr);
    EXPECT_TRUE(markAxis(chart)->isReverse());  // times: up is faster
    const QStringList names = seriesNames(chart);
    for (const char* name : {"Rowe, Ada", "Okafor, Bea", "Rowe, Ada: personal best", "Okafor, Bea: season best",
                             "Rowe, Ada: Goal (outdoors) 12.35", "ST 12.60"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(name))) << name << " in " << names.join(" | ").toStdString();

    // The tip of Ada's third mark, the slow 12.90 at Meet 3.
    const QString tip = graph->tipAt(0, QPointF(QDateTime(QDate(2025, 6, 14), QTime(12, 0)).toMSecsSinceEpoch(), 12.9));
    for (const char* part : {"Rowe, Ada", "Meet 3", "14-Jun-25", "Mark: 12.90", "Wind: +1.2"})
        EXPECT_TRUE(tip.contains(QString::fromUtf8(part))) << part << " in " << tip.toStdString();

    const auto png = home / "graph.png";
    ASSERT_TRUE(graph->saveTo(png));
    const QImage image(QString::fromStdString(png.string()));
    EXPECT_EQ(image.size(), graph->view()->size());
    ASSERT_TRUE(graph->saveTo(home / "graph.svg"));
    EXPECT_NE(test::readFile(home / "graph.svg").find("<svg"), std::string::npos);
    if (const char* folder = std::getenv("SK_GRAPH_SCREENSHOT_DIR"))
        main.grab().save(QString::fromUtf8(folder) + "/graph-two-athletes.png");

    graph->eventBox()->setCurrentIndex(1);  // the long jump: farther is better and up
    EXPECT_FALSE(markAxis(graph->view()->chart())->isReverse());
    EXPECT_EQ(graph->drawn().size(), 1u);  // nobody else jumped
    EXPECT_TRUE(ui.scriptDone());
}

TEST_F(PerformanceGraphTest, TheAthleteWindowsGraphTabFollowsTheAthleteAndNewResults) {
    addMarks();
    AthleteWindow window(1);
    window.show();
    QTabWidget* tabs = window.tabs();
    tabs->setCurrentWidget(window.graphTab());
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), "&Graph");
    ASSERT_EQ(window.graphTab()->drawn().size(), 1u);
    EXPECT_EQ(window.graphTab()->drawn().front().performances.size(), 7u);

    db().exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, F_P, NT, DISTANCE, EVENT, MTEVENT, SORT_ID, MARK_YD) "
              "VALUES (7, 1, 'I', 1, 1230, 'P', 0, 100, 1, 7, 1230, 'M')");
    announceChange("RESULT");
    EXPECT_EQ(window.graphTab()->drawn().front().performances.size(), 8u);

    ASSERT_TRUE(window.moveTo(true));  // Okafor, who has marks in the 100 m only
    EXPECT_EQ(window.graphTab()->eventBox()->count(), 1);
    EXPECT_EQ(window.graphTab()->drawn().front().athleteName, "Okafor, Bea");
}

}  // namespace
}  // namespace sk::gui
