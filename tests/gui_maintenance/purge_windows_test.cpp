#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>

#include "core/app/open_database.h"
#include "gui/athletes/athlete_browser.h"
#include "gui/maintenance/purge_athletes_dialog.h"
#include "gui/maintenance/purge_meets_dialog.h"
#include "gui/open_windows.h"
#include "gui_windows/team_database.h"

namespace sk::gui {
namespace {

class PurgeWindowsTest : public test::TeamDatabaseTest {
protected:
    PurgeWindowsTest() {
        db().exec("INSERT INTO CODE (Abbr, \"Desc\", Type) VALUES ('V', 'Varsity', 0)");
        db().exec("INSERT INTO TEAM (TCode, TName, TType) VALUES ('WHS', 'Westdale', 'SCH')");
        team = db().lastInsertId();
        loadCodeList();
        loadTeamList();
    }
    std::int64_t addAthlete(const std::string& last, const std::string& group) {
        db().exec("INSERT INTO ATHLETE (Team, Last, First, Sex, \"Group\") VALUES (?, ?, 'Al', 'M', ?)", team, last, group);
        return db().lastInsertId();
    }
    template <typename T>
    static T* child(QWidget* window, const char* name) {
        auto* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    std::int64_t team = 0;
};

TEST_F(PurgeWindowsTest, AthletesGoByTheChosenGroupAndClosingCompacts) {
    const auto varsity = addAthlete("Ash", "V");
    addAthlete("Bay", "");
    db().exec("INSERT INTO ATHINFO (Athlete, City) VALUES (?, 'Guelph')", varsity);
    auto* browser = static_cast<AthleteBrowser*>(openAthletes());
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->visibleRows(), 2);

    test::ScriptedUi ui;
    PurgeAthletesDialog window;
    auto* group = child<QComboBox>(&window, "group");
    group->setCurrentIndex(group->findData(QStringLiteral("V")));
    ui.answer("This procedure will Remove all Athletes from:\r\n Group: V", Answer::Yes);
    window.purge();
    EXPECT_TRUE(ui.showed("1 athletes removed."));
    EXPECT_EQ(browser->visibleRows(), 1);
    window.done(QDialog::Rejected);
    EXPECT_TRUE(window.compacted());
    EXPECT_TRUE(ui.showed("Database Optimization Completed."));
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM ATHINFO"), 0);

    // Keeping the best results: the count is enabled with the results choice only.
    PurgeAthletesDialog again;
    auto* keepBest = child<QSpinBox>(&again, "keepBest");
    EXPECT_FALSE(keepBest->isEnabled());
    child<QRadioButton>(&again, "removeResults")->setChecked(true);
    EXPECT_TRUE(keepBest->isEnabled());
    keepBest->setValue(3);
    ui.answer("Remove all but the 3 fastest results from:\r\nEveryone", Answer::No);
    again.purge();
    again.done(QDialog::Rejected);
    EXPECT_FALSE(again.compacted());
    EXPECT_TRUE(ui.scriptDone());
}

TEST_F(PurgeWindowsTest, TickedMeetsGoAndTheListIsReadAgain) {
    addMeet("Opener", "2023-03-04");
    addMeet("Finals", "2024-05-18");
    test::ScriptedUi ui;
    PurgeMeetsDialog window;
    child<QCheckBox>(&window, "useSince")->setChecked(true);
    window.reload();
    EXPECT_EQ(ui.messages().back(), "Please select a Since Date or uncheck 'Use Since'");
    EXPECT_EQ(window.list()->count(), 0);
    child<QCheckBox>(&window, "useSince")->setChecked(false);
    window.reload();
    ASSERT_EQ(window.list()->count(), 2);
    EXPECT_EQ(window.list()->item(0)->text(), "18-May-24  Finals");
    window.list()->item(1)->setCheckState(Qt::Checked);
    ui.answer("This will completely remove the selected meets.", Answer::Yes);
    window.purge();
    EXPECT_TRUE(ui.showed("1 meet(s) removed."));
    ASSERT_EQ(window.list()->count(), 1);
    EXPECT_EQ(window.list()->item(0)->text(), "18-May-24  Finals");
    window.done(QDialog::Rejected);
    EXPECT_TRUE(window.compacted());
    EXPECT_TRUE(ui.showed(" Ranking Relay Top Times... "));
}

}  // namespace
}  // namespace sk::gui
