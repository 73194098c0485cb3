// The habits of a desktop program a coach expects: typing starts in the first field, the usual
// keys, windows that come back where they were left, one Close per window.
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "gui/main_window.h"
#include "gui/open_windows.h"
#include "gui/setup/favorites_window.h"
#include "gui/teams/team_browser.h"
#include "gui/teams/team_window.h"
#include "team_database.h"

namespace sk::gui {
namespace {

using DesktopHabitsTest = test::TeamDatabaseTest;

// Runs the deletions a closed window and then its frame leave behind.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(DesktopHabitsTest, AddOpensTheNewRecordWithTheFocusInItsFirstFieldAndCtrlKeysSaveAndClose) {
    MainWindow main;
    test::ScriptedUi ui;
    main.command("teams")->trigger();
    auto* teams = qobject_cast<TeamBrowser*>(main.mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(teams, nullptr);
    EXPECT_EQ(teams->focusWidget(), teams->searchBox()) << "a list starts in its search box";

    QTest::keyClick(teams->view(), Qt::Key_N, Qt::ControlModifier);
    auto* team = qobject_cast<TeamWindow*>(main.mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->focusWidget(), team->field("TCode"));

    QTest::keyClicks(team->field("TCode"), "NOR");
    QTest::keyClicks(team->field("TName"), "North Harriers");
    team->typeBox()->setCurrentIndex(team->typeBox()->findData(QStringLiteral("AGE")));
    QTest::keyClick(team->field("TName"), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(team->record().key) << "Ctrl+S saved";
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM TEAM WHERE TCode = 'NOR' AND TName = 'North Harriers'"), 1);

    QPointer<TeamWindow> shown(team);
    QTest::keyClick(team->field("TName"), Qt::Key_W, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(shown.isNull()) << "Ctrl+W closed it";

    teams->view()->setFocus();
    QTest::keyClick(teams->view(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(teams->focusWidget(), teams->searchBox()) << "Ctrl+F finds in the list at work";
}

TEST_F(DesktopHabitsTest, AWindowReopensWhereItWasLeft) {
    MainWindow main;
    main.resize(1200, 900);
    main.show();
    main.command("teams")->trigger();
    QMdiSubWindow* frame = main.mdiArea()->activeSubWindow();
    ASSERT_NE(frame, nullptr);
    const QRect moved(40, 30, 620, 410);
    frame->setGeometry(moved);
    frame->widget()->close();
    settle();
    ASSERT_TRUE(main.mdiArea()->subWindowList().isEmpty());

    main.command("teams")->trigger();
    EXPECT_EQ(main.mdiArea()->activeSubWindow()->geometry(), moved);
}

TEST_F(DesktopHabitsTest, AListInsideAWindowLeavesClosingToThatWindow) {
    test::ScriptedUi ui;
    QPointer<QWidget> favorites = openFavorites();
    ASSERT_TRUE(favorites);
    QStringList visibleCloses;
    for (auto* button : favorites->findChildren<QPushButton*>())
        if (button->text() == "Close" && button->isVisibleTo(favorites)) visibleCloses << button->parentWidget()->metaObject()->className();
    ASSERT_EQ(visibleCloses.size(), 1) << visibleCloses.join(", ").toStdString();
    for (auto* button : favorites->findChildren<QPushButton*>())
        if (button->text() == "Close" && button->isVisibleTo(favorites)) button->click();
    settle();
    EXPECT_TRUE(favorites.isNull());
}

// "Merge into..." beside drag and drop: the chosen row receives the selected one.
TEST_F(DesktopHabitsTest, MergeIntoMergesTheSelectedRowIntoTheOneChosen) {
    db().exec("INSERT INTO TEAM (TCode, TName, TType) VALUES ('NOR', 'North Harriers', 'AGE'), "
              "('NHA', 'N. Harriers', 'AGE'), ('VAL', 'Valley Striders', 'AGE')");
    test::ScriptedUi ui;
    ui.answer("Merge all Team info, coaches, results and entries for : N. Harriers\r\ninto : North Harriers", Answer::Yes);
    auto* teams = static_cast<TeamBrowser*>(openTeams());
    ASSERT_TRUE(teams->selectKey(*db().scalarInt("SELECT Team FROM TEAM WHERE TCode = 'NHA'")));

    QStringList offered;
    QTimer::singleShot(0, [&offered] {
        auto* chooser = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        offered = chooser->comboBoxItems();
        const auto north = offered.filter(QStringLiteral("North Harriers"));
        ASSERT_EQ(north.size(), 1);
        chooser->setTextValue(north.front());
        chooser->accept();
    });
    teams->mergeSelectedInto();
    EXPECT_EQ(offered.size(), 2) << "every other team, not the one merged";
    EXPECT_TRUE(ui.scriptDone());
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM TEAM WHERE TCode = 'NHA'"), 0);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM TEAM"), 2);
}

}  // namespace
}  // namespace sk::gui
