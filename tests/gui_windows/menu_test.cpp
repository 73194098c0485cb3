#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTest>

#include "core/app/open_database.h"
#include "gui/athletes/athlete_browser.h"
#include "gui/teams/team_browser.h"
#include "gui/main_window.h"
#include "gui/setup/age_groups_window.h"
#include "gui/setup/codes_window.h"
#include "gui/setup/favorites_window.h"
#include "team_database.h"

namespace sk::gui {
namespace {

using MenuTest = test::TeamDatabaseTest;

TEST_F(MenuTest, SetUpWindowsOpenInTheWorkAreaAndCloseBeforeTheDatabaseIsReopened) {
    MainWindow main;
    for (const char* name : {"athletes", "teams", "meets", "setupFavorites", "setupCodes", "prefAgeGroups", "setupDivisions",
                             "setupCustomFields"})
        EXPECT_TRUE(main.command(name)->isEnabled()) << name;
    main.command("prefAgeGroups")->trigger();
    ASSERT_EQ(main.mdiArea()->subWindowList().size(), 1);
    auto* groups = qobject_cast<AgeGroupsWindow*>(main.mdiArea()->subWindowList().front()->widget());
    ASSERT_NE(groups, nullptr);
    groups->addRow({19, 29, true});

    test::ScriptedUi ui;
    ui.answer("Do you want to save the changes to this record?", Answer::Cancel);
    main.command("fileOpenMode")->trigger();  // the window stays, so the database stays as it is
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(session().exclusive);

    ui.answer("Do you want to save the changes to this record?", Answer::No);
    ui.answer("Open current database in shared Multi-User mode ?", Answer::No);
    main.command("fileOpenMode")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.mdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(ui.scriptDone());
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM AGEGROUPS"), 7);
}

TEST_F(MenuTest, RecordItemsOpenTheirWindowsAndEscapeClosesThem) {
    MainWindow main;
    test::ScriptedUi ui;
    main.command("athletes")->trigger();
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"You must add at least one team before you can add athletes."});
    EXPECT_TRUE(main.mdiArea()->subWindowList().isEmpty());

    db().exec("INSERT INTO TEAM (TCode, TName, TType) VALUES ('NOR', 'North Harriers', 'SCH')");
    loadTeamList();
    const auto opens = [&](const char* command) {
        main.command(command)->trigger();
        const auto windows = main.mdiArea()->subWindowList();
        return windows.size() == 1 ? windows.front()->widget() : nullptr;
    };
    // The window closes itself; its frame leaves the work area with it.
    const auto escape = [&](QWidget* window) {
        QTest::keyClick(window, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the window
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // then its frame
        return main.mdiArea()->subWindowList().isEmpty();
    };
    QWidget* window = opens("athletes");
    EXPECT_TRUE(qobject_cast<AthleteBrowser*>(window));
    ASSERT_TRUE(window && escape(window));
    window = opens("teams");
    EXPECT_TRUE(qobject_cast<TeamBrowser*>(window));
    ASSERT_TRUE(window && escape(window));
    window = opens("setupCodes");
    EXPECT_TRUE(qobject_cast<CodesWindow*>(window));
    ASSERT_TRUE(window && escape(window));
    window = opens("setupFavorites");
    EXPECT_TRUE(qobject_cast<FavoritesWindow*>(window));
    ASSERT_TRUE(window && escape(window));
}

}  // namespace
}  // namespace sk::gui
