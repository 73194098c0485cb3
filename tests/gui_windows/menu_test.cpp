#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>

#include "gui/main_window.h"
#include "gui/setup/age_groups_window.h"
#include "team_database.h"

namespace sk::gui {
namespace {

using MenuTest = test::TeamDatabaseTest;

TEST_F(MenuTest, SetUpWindowsOpenInTheWorkAreaAndCloseBeforeTheDatabaseIsReopened) {
    MainWindow main;
    for (const char* name : {"athletes", "teams", "setupFavorites", "setupCodes", "prefAgeGroups", "setupDivisions",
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

}  // namespace
}  // namespace sk::gui
