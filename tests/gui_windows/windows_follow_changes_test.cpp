#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include "core/domain/merge.h"
#include "drag_drop.h"
#include "gui/athletes/athlete_browser.h"
#include "gui/athletes/athlete_window.h"
#include "gui/teams/team_browser.h"
#include "gui/teams/team_window.h"
#include "team_database.h"

namespace sk::gui {
namespace {

// Lists and record windows left open while another window renames or merges what they show.
class WindowsFollowChangesTest : public test::TeamDatabaseTest {
protected:
    WindowsFollowChangesTest() {
        db().exec("INSERT INTO TEAM (TCode, TName, TType) VALUES ('TMA', 'Riverside', 'SCH')");
        team = db().lastInsertId();
        loadTeamList();
        kept = addAthlete("Okafor", "Ada");
        merged = addAthlete("Okafor", "Adah");
    }
    std::int64_t addAthlete(const std::string& last, const std::string& first) {
        db().exec("INSERT INTO ATHLETE (Team, Last, First, Sex) VALUES (?, ?, ?, 'F')", team, last, first);
        return db().lastInsertId();
    }
    // The text of a browser's cell in the row of `key`.
    static QString cell(RecordBrowser& browser, std::int64_t key, int column) {
        return browser.view()->model()->index(test::rowOfKey(browser, key), column).data().toString();
    }
    // Lets the lists that refill after an operation catch up.
    static void settle() { QApplication::processEvents(); }

    std::int64_t team = 0, kept = 0, merged = 0;
    test::ScriptedUi ui;
};

TEST_F(WindowsFollowChangesTest, ARenamedTeamCodeShowsInEveryOpenListAndWindow) {
    TeamBrowser teams;
    AthleteBrowser athletes;
    athletes.teamFilter()->setCurrentIndex(athletes.teamFilter()->findData(QStringLiteral("TMA")));
    ASSERT_EQ(athletes.visibleRows(), 2);
    auto* athlete = athletes.openAthlete(kept);
    QPointer<TeamWindow> window = teams.openTeam(team);

    window->field("TCode")->setText("TMC");
    ASSERT_TRUE(window->save());
    settle();

    EXPECT_EQ(cell(teams, team, 0), "TMC");
    EXPECT_EQ(athletes.teamFilter()->currentData().toString(), "TMC");
    EXPECT_EQ(athletes.visibleRows(), 2);
    EXPECT_EQ(cell(athletes, kept, 4), "TMC");
    EXPECT_TRUE(athlete->teamBox()->currentText().startsWith("TMC")) << athlete->teamBox()->currentText().toStdString();
    EXPECT_FALSE(athlete->hasChanges());
    athlete->close();
    window->close();
}

TEST_F(WindowsFollowChangesTest, AMergedAthleteLeavesTheListsAndItsWindowUnlessItHoldsUnsavedChanges) {
    AthleteBrowser first, second;
    QPointer<AthleteWindow> source = first.openAthlete(merged);
    QPointer<AthleteWindow> target = first.openAthlete(kept);

    ui.answer("Merge all Athlete info, results and entries for : ", Answer::Yes);
    test::dropRow(second, test::rowOfKey(second, merged), test::rowOfKey(second, kept));
    ASSERT_TRUE(ui.scriptDone());
    settle();
    for (RecordBrowser* list : {static_cast<RecordBrowser*>(&first), static_cast<RecordBrowser*>(&second)})
        EXPECT_EQ(list->visibleRows(), 1);
    EXPECT_TRUE(source.isNull());  // closed: its athlete is gone
    ASSERT_FALSE(target.isNull());
    EXPECT_EQ(target->record().key, kept);

    // A window with unsaved changes keeps them on the screen.
    const auto third = addAthlete("Okafor", "Ade");
    first.reload();
    QPointer<AthleteWindow> edited = first.openAthlete(third);
    QTest::keyClicks(edited->lastNameEdit(), "x");
    ASSERT_TRUE(edited->hasChanges());
    ASSERT_TRUE(MergeAthlete(db(), third, kept));
    settle();
    ASSERT_FALSE(edited.isNull());
    EXPECT_EQ(edited->lastNameEdit()->text(), "Okaforx");
    EXPECT_EQ(first.visibleRows(), 1);
}

}  // namespace
}  // namespace sk::gui
