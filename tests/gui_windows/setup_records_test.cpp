#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include "core/app/open_database.h"
#include "core/screens/favorites.h"
#include "drag_drop.h"
#include "gui/athletes/athlete_window.h"
#include "gui/athletes/athlete_browser.h"
#include "gui/teams/team_browser.h"
#include "gui/setup/codes_window.h"
#include "gui/setup/favorites_window.h"
#include "gui/teams/coaches_window.h"
#include "gui/teams/team_window.h"
#include "team_database.h"

namespace sk::gui {
namespace {

class CodesAndTeamsTest : public test::TeamDatabaseTest {
protected:
    std::int64_t addTeam(const std::string& code) {
        db().exec("INSERT INTO TEAM (TCode, TName, TType) VALUES (?, ?, 'SCH')", code, code + " High");
        const auto key = db().lastInsertId();
        loadTeamList();
        return key;
    }
};

TEST_F(CodesAndTeamsTest, RenamingACodeChangesTheGroupOfItsAthletes) {
    const auto team = addTeam("NOR");
    db().exec("INSERT INTO ATHLETE (Team, Last, First, Sex, \"Group\") VALUES (?, 'Okafor', 'Ada', 'F', 'G')", team);
    const auto athlete = db().lastInsertId();
    CodesWindow codes;
    codes.show();
    QTest::keyClicks(codes.list()->searchBox(), "G");  // finding and filtering the list are not edits
    codes.typeFilter()->setCurrentIndex(codes.typeFilter()->findData(0));
    EXPECT_FALSE(codes.hasChanges());
    ASSERT_TRUE(codes.showCode(0, "G"));
    EXPECT_EQ(codes.descriptionEdit()->text(), "Gold");
    codes.codeEdit()->selectAll();
    QTest::keyClicks(codes.codeEdit(), "GLD");
    test::ScriptedUi ui;
    ui.answer("Warning: You have changed the original code from 'G' to 'GLD'.", Answer::Yes);
    QTest::keyClick(codes.codeEdit(), Qt::Key_Return);
    EXPECT_TRUE(ui.scriptDone());
    EXPECT_FALSE(codes.hasChanges());
    QTableView* list = codes.list()->view();
    EXPECT_EQ(list->model()->index(list->currentIndex().row(), 1).data().toString(), "GLD");  // still selected

    AthleteWindow window(athlete);
    EXPECT_EQ(selectedCode(window.groupBox()), "GLD");
    EXPECT_EQ(window.groupBox()->currentText(), "GLD - Gold");
    EXPECT_TRUE(codes.showCode(0, "GLD"));
}

TEST_F(CodesAndTeamsTest, ANewCodeNeedsItsTypeCodeAndDescription) {
    CodesWindow codes;
    codes.startNew();
    QTest::keyClicks(codes.codeEdit(), "RL");
    test::ScriptedUi ui;
    EXPECT_FALSE(codes.save());
    codes.typeBox()->setCurrentIndex(codes.typeBox()->findData(3));
    EXPECT_FALSE(codes.save());
    QTest::keyClicks(codes.descriptionEdit(), "Relays");
    EXPECT_TRUE(codes.save());
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"You must enter a Code Type", "You must enter a Description"}));
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM CODE WHERE Abbr = 'RL' AND Type = 3"), 1);
}

TEST_F(CodesAndTeamsTest, TheCodeListFollowsTheOrderChosenAndKeepsTheShownCodeSelected) {
    db().exec("DELETE FROM CODE WHERE Type = 3");
    db().exec("INSERT INTO CODE (Type, Abbr, \"Desc\") VALUES (3, '10', 'Alpha'), (3, '2', 'Zulu'), (3, 'B', 'Middle')");
    CodesWindow codes;
    codes.typeFilter()->setCurrentIndex(codes.typeFilter()->findData(3));
    ASSERT_TRUE(codes.showCode(3, "B"));
    QTableView* list = codes.list()->view();
    list->sortByColumn(2, Qt::DescendingOrder);  // a column clicked before the order is chosen
    const auto column = [list](int column) {
        QStringList cells;
        for (int row = 0; row < list->model()->rowCount(); ++row) cells << list->model()->index(row, column).data().toString();
        return cells;
    };
    struct Case {
        QString order;
        QStringList codes;
    };
    const std::vector<Case> cases = {
        {"Code", {"2", "B", "10"}}, {"Description", {"10", "B", "2"}}, {"Type and Code", {"10", "2", "B"}}};
    for (const auto& c : cases) {
        codes.orderBox()->setCurrentIndex(codes.orderBox()->findText(c.order));
        EXPECT_EQ(column(1), c.codes) << c.order.toStdString();
        EXPECT_EQ(list->model()->index(list->currentIndex().row(), 1).data().toString(), "B");
    }
    EXPECT_FALSE(codes.hasChanges());
}

TEST_F(CodesAndTeamsTest, EscapeInTheCodeListClosesTheWindowAfterTheQuestion) {
    QPointer<CodesWindow> codes(new CodesWindow);
    codes->show();
    QTest::keyClicks(codes->codeEdit(), "RL");
    test::ScriptedUi ui;
    ui.answer("Do you want to save the changes to this record?", Answer::No);
    QTest::keyClick(codes->list()->searchBox(), Qt::Key_Escape);
    EXPECT_TRUE(ui.scriptDone());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(codes.isNull());
}

TEST_F(CodesAndTeamsTest, DroppingATeamOntoAnotherMovesItsAthletes) {
    const auto north = addTeam("NOR");
    const auto copy = addTeam("NO2");
    db().exec("INSERT INTO ATHLETE (Team, Last, First, Sex) VALUES (?, 'Okafor', 'Ada', 'F')", copy);
    TeamBrowser browser;
    browser.show();
    test::ScriptedUi ui;
    ui.answer("Merge all Team info, coaches, results and entries for : ", Answer::Yes);
    test::dropRow(browser, test::rowOfKey(browser, copy), test::rowOfKey(browser, north));
    EXPECT_EQ(browser.visibleRows(), 1);
    EXPECT_EQ(db().scalarInt("SELECT Team FROM ATHLETE"), north);
}

TEST_F(CodesAndTeamsTest, ATeamSavedUnderAnotherTeamsCodeIsMergedIntoIt) {
    const auto north = addTeam("NOR");
    const auto copy = addTeam("NO2");
    db().exec("INSERT INTO ATHLETE (Team, Last, First, Sex) VALUES (?, 'Okafor', 'Ada', 'F')", copy);
    TeamWindow window(copy);
    window.field("TCode")->selectAll();
    QTest::keyClicks(window.field("TCode"), "NOR");
    test::ScriptedUi ui;
    ui.answer("Click 'OK' to merge them.", Answer::Cancel);
    QTest::keyClick(window.field("TCode"), Qt::Key_Return);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM TEAM"), 2);
    EXPECT_TRUE(window.hasChanges());
    ui.answer("Click 'OK' to merge them.", Answer::Ok);
    QTest::keyClick(window.field("TCode"), Qt::Key_Return);
    EXPECT_TRUE(ui.scriptDone());
    EXPECT_EQ(window.record().key, north);
    EXPECT_EQ(window.field("TName")->text(), "NOR High");
    EXPECT_EQ(db().scalarInt("SELECT Team FROM ATHLETE"), north);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM TEAM"), 1);
}

TEST_F(CodesAndTeamsTest, OnlyOnePrimaryHeadCoachOfAKindPerTeam) {
    const auto team = addTeam("NOR");
    CoachesWindow coaches(team);
    test::ScriptedUi ui;
    EXPECT_FALSE(coaches.removeCoach());
    EXPECT_EQ(ui.messages().back(), "No Coaches have been added yet.");

    // Each coach: last name, primary for the men and/or the women; Enter saves.
    const auto addCoach = [&](const char* name, bool men, bool women) {
        std::unique_ptr<CoachWindow> coach(coaches.openCoach(std::nullopt));
        coach->setAttribute(Qt::WA_DeleteOnClose, false);
        QTest::keyClicks(coach->field("cLastName"), name);
        coach->primaryMenBox()->setChecked(men);
        coach->primaryWomenBox()->setChecked(women);
        QTest::keyClick(coach->field("cLastName"), Qt::Key_Return);
        const bool stored = !coach->hasChanges();
        if (!stored) ui.answer("Do you want to save the changes", Answer::No);
        coach->close();
        return stored;
    };
    EXPECT_TRUE(addCoach("Ortiz", true, true));
    ui.clear();
    EXPECT_FALSE(addCoach("Lane", true, true));
    EXPECT_EQ(ui.messages().front(),
              "There is already one other person designated as the Primary Head Coach for Head Coach");
    EXPECT_TRUE(addCoach("Moss", true, false));  // primary for the men only is another designation
    EXPECT_TRUE(ui.scriptDone());
    EXPECT_EQ(coaches.visibleRows(), 2);
    const auto primaryFor = [&](int row) { return coaches.view()->model()->index(row, 5).data().toString(); };
    EXPECT_EQ(primaryFor(0), "Men Only");  // by last name: Moss, Ortiz
    EXPECT_EQ(primaryFor(1), "Women and Men");
}

TEST_F(CodesAndTeamsTest, AFavoriteNamedWithBlanksAroundItIsKeptUnderItsStoredNameAndSavesAgain) {
    FavoritesWindow window;
    window.show();
    QTest::keyClicks(window.nameEdit(), "  Golds ");
    test::ScriptedUi ui;
    ASSERT_TRUE(window.save());
    EXPECT_EQ(window.nameEdit()->text(), "Golds");
    window.groupBox()->setCurrentIndex(window.groupBox()->findData(QStringLiteral("G")));
    ASSERT_TRUE(window.save());  // its own name is no duplicate
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front();
    const auto stored = ListFavorites(db());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].name, "Golds");
    EXPECT_EQ(stored[0].group, "G");
}

TEST_F(CodesAndTeamsTest, TheHeartMakesAFavoriteTheDefaultAndLeavingWithoutOneAsks) {
    auto* window = new FavoritesWindow;
    window->show();
    QTest::keyClicks(window->nameEdit(), "Golds");
    window->groupBox()->setCurrentIndex(window->groupBox()->findData(QStringLiteral("G")));
    test::ScriptedUi ui;
    ASSERT_TRUE(window->save());
    ui.answer("Do you wish to set a Favorite Default Filter before leaving ?", Answer::Yes);
    EXPECT_FALSE(window->close());  // stays open to pick the default

    ASSERT_TRUE(window->makeDefault());
    EXPECT_EQ(session().favorite.name, "Golds");
    EXPECT_EQ(session().favorite.group, "G");
    EXPECT_EQ(window->list()->view()->model()->index(0, 0).data().toString(), QStringLiteral("\u2665"));
    EXPECT_TRUE(window->close());
}

}  // namespace
}  // namespace sk::gui
