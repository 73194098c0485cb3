#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

#include "core/app/open_database.h"
#include "drag_drop.h"
#include "gui/athletes/athlete_window.h"
#include "gui/athletes/athlete_browser.h"
#include "gui/teams/team_browser.h"
#include "gui/open_windows.h"
#include "gui/teams/team_window.h"
#include "team_database.h"

namespace sk::gui {
namespace {

class AthletesTest : public test::TeamDatabaseTest {
protected:
    std::int64_t addTeam(const std::string& code, const std::string& type = "SCH") {
        db().exec("INSERT INTO TEAM (TCode, TName, TType) VALUES (?, ?, ?)", code, code + " High", type);
        const auto key = db().lastInsertId();
        loadTeamList();
        return key;
    }
    std::int64_t addAthlete(std::int64_t team, const std::string& last, const std::string& first,
                            const std::string& sex = "F", const std::string& group = "") {
        db().exec("INSERT INTO ATHLETE (Team, Last, First, Sex, \"Group\") VALUES (?, ?, ?, ?, ?)", team, last, first, sex,
                  group);
        return db().lastInsertId();
    }
    static void choose(QComboBox* box, const QVariant& data) { box->setCurrentIndex(box->findData(data)); }
};

TEST_F(AthletesTest, ATeamAndThenAnAthleteOnItAreAddedThroughTheirWindows) {
    test::ScriptedUi ui;
    EXPECT_EQ(openAthletes(), nullptr);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"You must add at least one team before you can add athletes."});

    auto* teams = static_cast<TeamBrowser*>(openTeams());
    TeamWindow* team = teams->openTeam(std::nullopt);
    QTest::keyClicks(team->field("TCode"), "NOR");
    QTest::keyClicks(team->field("TName"), "North Harriers");
    choose(team->typeBox(), QStringLiteral("AGE"));
    QTest::keyClick(team->field("TName"), Qt::Key_Return);
    ASSERT_TRUE(team->record().key);
    EXPECT_EQ(teams->visibleRows(), 1);
    team->close();

    auto* athletes = static_cast<AthleteBrowser*>(openAthletes());
    ASSERT_NE(athletes, nullptr);
    AthleteWindow* athlete = athletes->openAthlete(std::nullopt);
    QTest::keyClicks(athlete->lastNameEdit(), "Okafor");
    QTest::keyClicks(athlete->firstNameEdit(), "Ada");
    choose(athlete->sexBox(), QStringLiteral("F"));
    choose(athlete->teamBox(), QVariant::fromValue<qlonglong>(*team->record().key));
    QTest::keyClicks(athlete->field("City"), "Leeds");
    QTest::keyClick(athlete->lastNameEdit(), Qt::Key_Return);  // an age-group team needs the birth date
    EXPECT_EQ(ui.messages().back(), "This athlete is on a team that requires the athlete's age.\r\n"
                                    "This athlete record can't be saved until a birthdate is entered.");
    EXPECT_FALSE(athlete->record().key);

    QTest::keyClicks(athlete->birthField()->edit(), "6/15/10");
    QTest::keyClick(athlete->birthField()->edit(), Qt::Key_Return);
    ASSERT_TRUE(athlete->record().key);
    EXPECT_EQ(athlete->record().birth, (Date{std::chrono::year{2010}, std::chrono::June, std::chrono::day{15}}));
    EXPECT_FALSE(athlete->ageLabel()->text().isEmpty());
    EXPECT_EQ(athletes->visibleRows(), 1);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM ATHINFO WHERE City = 'Leeds' AND Athlete = ?", *athlete->record().key),
              1);
    athlete->close();
    athletes->close();
    teams->close();
}

TEST_F(AthletesTest, AnAthleteWithoutSexIsRefusedWithTheExactMessage) {
    const auto team = addTeam("SOU");
    AthleteWindow window(std::nullopt, team);
    QTest::keyClicks(window.lastNameEdit(), "Brandt");
    QTest::keyClicks(window.firstNameEdit(), "Kai");
    test::ScriptedUi ui;
    EXPECT_FALSE(window.save());
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"You must enter the gender of the athlete."});
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM ATHLETE"), 0);
    EXPECT_TRUE(window.hasChanges());  // the typed record stays in the window
    EXPECT_EQ(window.lastNameEdit()->text(), "Brandt");
    ui.answer("Do you want to save the changes", Answer::No);
    EXPECT_TRUE(window.close());
}

TEST_F(AthletesTest, TabFollowsTheFormAndEscapeAsksAboutUnsavedChanges) {
    const auto team = addTeam("NOR");
    auto* window = new AthleteWindow(std::nullopt, team);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->lastNameEdit()->setFocus();
    std::vector<QWidget*> reached;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(reached, (std::vector<QWidget*>{window->firstNameEdit(), window->field("Initial"), window->field("Middle"),
                                              window->field("Pref"), window->sexBox()}));

    QTest::keyClicks(window->lastNameEdit(), "Brandt");
    QPointer<AthleteWindow> alive(window);
    test::ScriptedUi ui;
    ui.answer("Do you want to save the changes to this record?", Answer::Cancel);
    QTest::keyClick(window->lastNameEdit(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());  // Cancel goes back to editing
    ui.answer("Do you want to save the changes to this record?", Answer::No);
    QTest::keyClick(window->lastNameEdit(), Qt::Key_Escape);
    EXPECT_TRUE(ui.scriptDone());
    EXPECT_FALSE(window->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM ATHLETE"), 0);
}

TEST_F(AthletesTest, SavingUnderTheNameOfAnotherAthleteMayMergeIntoIt) {
    const auto team = addTeam("NOR");
    const auto kept = addAthlete(team, "Okafor", "Ada");
    const auto duplicate = addAthlete(team, "Okafor", "Adah");
    const auto meet = addMeet("County Championships", "2024-05-18");
    db().exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, MTEVENT, EVENT, DISTANCE) VALUES (?, ?, 'I', 1, 1, 100)", meet,
              duplicate);
    AthleteWindow window(duplicate);
    window.firstNameEdit()->selectAll();
    QTest::keyClicks(window.firstNameEdit(), " ada ");  // the same name, typed in other letter case
    test::ScriptedUi ui;
    ui.answer("Do you want to save this Athlete's record as entered?", Answer::Cancel);
    QTest::keyClick(window.firstNameEdit(), Qt::Key_Return);
    EXPECT_TRUE(window.hasChanges());  // back to editing
    ui.answer("Do you want to save this Athlete's record as entered?", Answer::No);
    QTest::keyClick(window.firstNameEdit(), Qt::Key_Return);
    EXPECT_TRUE(ui.scriptDone());
    EXPECT_EQ(window.record().key, kept);  // the window now shows the athlete that was kept
    EXPECT_EQ(window.firstNameEdit()->text(), "Ada");
    EXPECT_FALSE(window.hasChanges());
    EXPECT_EQ(db().scalarInt("SELECT ATHLETE FROM RESULT"), kept);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM ATHLETE"), 1);
}

TEST_F(AthletesTest, NextAndPreviousSettleUnsavedChangesFirst) {
    const auto team = addTeam("NOR");
    const auto first = addAthlete(team, "Okafor", "Ada");
    const auto second = addAthlete(team, "Young", "Sam", "M");
    AthleteWindow window(first);
    QTest::keyClicks(window.firstNameEdit(), "h");
    test::ScriptedUi ui;
    ui.answer("Do you want to save the changes to this record?", Answer::Cancel);
    EXPECT_FALSE(window.moveTo(true));
    EXPECT_EQ(window.record().key, first);
    ui.answer("Do you want to save the changes to this record?", Answer::Yes);
    ASSERT_TRUE(window.moveTo(true));
    EXPECT_EQ(window.record().key, second);
    EXPECT_EQ(window.lastNameEdit()->text(), "Young");
    EXPECT_FALSE(window.moveTo(true));  // the last athlete stays shown
    ASSERT_TRUE(window.moveTo(false));
    EXPECT_EQ(window.firstNameEdit()->text(), "Adah");  // saved on the way out
    EXPECT_TRUE(ui.scriptDone());
}

TEST_F(AthletesTest, DroppingOneAthleteOntoAnotherMergesThem) {
    const auto team = addTeam("NOR");
    const auto kept = addAthlete(team, "Okafor", "Ada");
    const auto duplicate = addAthlete(team, "Okafor", "Adah");
    const auto other = addAthlete(team, "Young", "Sam", "M");
    const auto meet = addMeet("County Championships", "2024-05-18");
    db().exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, MTEVENT, EVENT, DISTANCE) VALUES (?, ?, 'I', 1, 1, 100)", meet,
              duplicate);
    AthleteBrowser browser;
    browser.show();

    test::ScriptedUi ui;
    test::dropRow(browser, test::rowOfKey(browser, other), test::rowOfKey(browser, kept));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Can't merge with Athlete of a different sex."});

    ui.answer("Merge all Athlete info, results and entries for : ", Answer::Yes);
    test::dropRow(browser, test::rowOfKey(browser, duplicate), test::rowOfKey(browser, kept));
    EXPECT_TRUE(ui.scriptDone());
    EXPECT_EQ(browser.visibleRows(), 2);
    EXPECT_EQ(browser.currentKey(), kept);
    EXPECT_EQ(db().scalarInt("SELECT ATHLETE FROM RESULT"), kept);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM ATHLETE WHERE Athlete = ?", duplicate), 0);
}

TEST_F(AthletesTest, TheDefaultFavoriteNarrowsTheBrowserWhenItOpens) {
    const auto north = addTeam("NOR");
    const auto south = addTeam("SOU");
    addAthlete(north, "Okafor", "Ada", "F", "G");
    addAthlete(north, "Young", "Sam", "M", "B");
    addAthlete(south, "Baker", "Lee", "F", "G");
    FavoriteFilter golds;
    golds.name = "Golds";
    golds.group = "G";
    session().favorite = golds;
    AthleteBrowser browser;
    EXPECT_EQ(browser.visibleRows(), 2);  // group G of both teams
    browser.teamFilter()->setCurrentIndex(browser.teamFilter()->findData(QStringLiteral("NOR")));
    EXPECT_EQ(browser.visibleRows(), 1);
    browser.groupFilter()->setCurrentIndex(0);
    EXPECT_EQ(browser.visibleRows(), 2);
}

TEST_F(AthletesTest, SiblingContactsAreCopiedIntoANewAthlete) {
    const auto team = addTeam("NOR");
    const auto sister = addAthlete(team, "Okafor", "Ada");
    db().exec("INSERT INTO ATHINFO (Athlete, Addr, City, DayP1, PrimaryLast) VALUES (?, '12 Elm St', 'Leeds', '555-0101', 'Okafor')",
              sister);
    AthleteWindow window(std::nullopt, team);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.lastNameEdit()->setFocus();
    QTest::keyClicks(window.lastNameEdit(), "Okafor");
    QTest::keyClick(window.lastNameEdit(), Qt::Key_Tab);  // leaving the last name looks for siblings
    ASSERT_EQ(window.siblingList()->count(), 1);
    EXPECT_EQ(window.siblingList()->item(0)->text(), "Ada Okafor, 12 Elm St, Leeds");
    ASSERT_TRUE(window.copySibling(0));
    EXPECT_EQ(window.field("Addr")->text(), "12 Elm St");
    EXPECT_EQ(window.field("DayP1")->text(), "555-0101");
    EXPECT_TRUE(window.hasChanges());
    test::ScriptedUi ui;
    ui.answer("Do you want to save the changes", Answer::No);
    EXPECT_TRUE(window.close());
}

}  // namespace
}  // namespace sk::gui
