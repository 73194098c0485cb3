#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>

#include "core/domain/ranking.h"
#include "gui/main_window.h"
#include "gui/reports/report_window.h"
#include "gui/reports/top_marks_form.h"
#include "team_database.h"

namespace sk::gui {
namespace {

using S = reports::TopMarksSelection;

class TopMarksFormTest : public test::TeamDatabaseTest {
protected:
    TopMarksFormTest() {
        db().exec("INSERT INTO TEAM (Team, TCode, TName) VALUES (1, 'WHS', 'Westside High')");
        db().exec("INSERT INTO MEET (MEET, MNAME, START) VALUES (1, 'County', '2026-05-01')");
        db().exec("INSERT INTO MTEVENT (MTEVENT, MEET, MTEV, EVENT, DISTANCE, EVENT_YM, SEX, LO_HI, I_R) "
                  "VALUES (1, 1, 1, 1, 100, 'M', 'M', 99, 'I')");
        for (int a = 1; a <= 30; ++a) {
            db().exec("INSERT INTO ATHLETE (Athlete, Team, Last, First, Sex) VALUES (?, 1, ?, 'Pat', 'M')", a,
                      "Runner" + std::to_string(a));
            db().exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, F_P, DISTANCE, EVENT, MTEVENT, SORT_ID, "
                      "MARK_YD) VALUES (1, ?, 'I', 1, ?, 'F', 100, 1, 1, ?, 'M')",
                      a, 1000 + a, 1000 + a);
        }
        EXPECT_TRUE(ReRankAll(db(), false));
        loadTeamList();
    }
};

TEST_F(TopMarksFormTest, EveryChoiceShownComesBackAsChosen) {
    S relays;
    relays.kind = S::Kind::Relay;
    relays.team = 1;
    relays.topN = 0;
    relays.bestOnly = true;
    relays.order = S::Order::ByEventAndDistance;
    relays.columns = 3;
    S oneEvent;
    oneEvent.events = S::Events::One;
    oneEvent.event = 13;
    oneEvent.distance = 5;
    oneEvent.distanceMatch = S::DistanceMatch::AtMost;
    oneEvent.sex = "F";
    oneEvent.ageSplit = S::AgeSplit::AgeGroups;
    oneEvent.meet = 1;
    oneEvent.outDoor = "I";
    oneEvent.useSince = true;
    oneEvent.since = Date{std::chrono::year(2026), std::chrono::month(1), std::chrono::day(5)};
    oneEvent.wind = S::Wind::IllegalOrNone;
    oneEvent.standards = "MULT";
    oneEvent.splits = oneEvent.intervalSplits = oneEvent.chronological = oneEvent.headers = true;
    for (const S& s : {S{}, relays, oneEvent}) {
        TopMarksForm form(S{});
        form.show(s);
        EXPECT_EQ(form.selection(), s);
    }
}

TEST_F(TopMarksFormTest, TheMenuCommandShowsATwoColumnPreview) {
    MainWindow main;
    EXPECT_TRUE(main.command("reportTopMarks")->isEnabled());
    test::ScriptedUi ui;
    S s;
    s.columns = 2;
    s.topN = 25;
    auto* window = showTopMarksReport(s);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->document().title, "Individual Top Marks Report");
    EXPECT_EQ(window->document().rows.size(), 25u);
    EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
}  // namespace sk::gui
