#include <QAction>
#include <QButtonGroup>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include "core/app/instance_lock.h"
#include "core/app/open_database.h"
#include "core/app/paths.h"
#include "core/app/recent_databases.h"
#include "gui/login_dialog.h"
#include "gui/network_admin_dialog.h"
#include "gui/program_icon.h"
#include "shell_fixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace sk {
namespace {

using gui::MainWindow;
using test::ShellTest;

std::string title(const QWidget& window) { return window.windowTitle().toStdString(); }

// A Team database made before the program starts: the newest of the recent list.
std::filesystem::path makeDatabase(const std::filesystem::path& path) {
    test::ScriptedUi quiet;
    EXPECT_TRUE(createDatabase(path));
    session().reset();
    return path;
}

TEST_F(ShellTest, WithAnEmptyRecentListNoDatabaseIsOpenAndTheRecentEntriesAreHidden) {
    test::ScriptedUi ui;
    MainWindow window;
    ASSERT_TRUE(start(window));
    EXPECT_EQ(title(window), "STRIDEKEEPER - Database: No Database Open");
    EXPECT_EQ(window.statusBar()->currentMessage().toStdString(), "No Database Open");
    for (auto* entry : window.recentEntries()) EXPECT_FALSE(entry->isVisible());
    EXPECT_TRUE(std::filesystem::is_directory(paths::dataFolder()));

    // Commands that need a database are refused; those of later parts of the program are disabled.
    ui.clear();
    window.command("fileOpenMode")->trigger();
    window.command("purgeDatabase")->trigger();
    window.command("fileBackup")->trigger();
    EXPECT_EQ(ui.messages(), std::vector<std::string>(3, "No database is open. Please open or create a database first."));
    EXPECT_FALSE(window.command("fileUnzip")->isEnabled());
    EXPECT_FALSE(window.command("reportEligibility")->isEnabled());

    ui.clear();
    window.command("helpAbout")->trigger();
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text, "STRIDEKEEPER\r\nVersion 4.1Ce");
    EXPECT_EQ(ui.shown()[0].title, "About STRIDEKEEPER");
}

TEST_F(ShellTest, TheMenuBarHoldsEveryMenuWithItsAccessKey) {
    test::ScriptedUi ui;
    MainWindow window;
    QStringList titles;
    for (auto* action : window.menuBar()->actions()) titles << action->text();
    EXPECT_EQ(titles, QStringList({"&File", "Set-&up", "&Athletes", "&Teams", "&Meets", "&Standards", "&Records",
                                   "Rep&orts", "&Labels", "&Check for Updates", "&Help"}));
    QStringList purge;
    for (auto* action : window.findChild<QMenu*>("filePurge")->actions()) purge << action->text();
    EXPECT_EQ(purge, QStringList({"Purge &Athletes/Results", "Purge &Meets", "&Delete Current Database"}));
}

// The icon is drawn from its SVG file: a missing file or image plugin would leave the windows and
// the desktop's menu without it.
TEST_F(ShellTest, TheProgramIconDrawsFromItsShippedImage) {
    const QImage drawn = gui::programIcon().pixmap(64, 64).toImage();
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(drawn.size(), QSize(64, 64));
    EXPECT_GT(qAlpha(drawn.pixel(32, 10)), 0) << "the icon's middle is painted";
}

TEST_F(ShellTest, TheNewCommandCreatesADatabaseThatTheCaptionAndRecentListShow) {
    test::ScriptedUi ui;
    MainWindow window;
    ASSERT_TRUE(start(window));
    bool chosen = false;
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Open Existing or Create New Database");
        EXPECT_EQ(dialog.nameFilters(), QStringList{"KRDL Database files (*.mdb)"});
        dialog.selectFile(QString::fromStdString((home / "Club").string()));
        chosen = true;
        static_cast<QDialog&>(dialog).accept();
    });
    window.command("fileOpenNew")->trigger();
    ASSERT_TRUE(chosen);

    const auto database = home / "Club.mdb";
    EXPECT_TRUE(std::filesystem::exists(database));
    EXPECT_EQ(title(window), "STRIDEKEEPER - Database: " + database.string());
    EXPECT_TRUE(window.statusBar()->currentMessage().isEmpty()) << "no text of the open is left standing";
    EXPECT_TRUE(window.recentEntries()[0]->isVisible());
    EXPECT_EQ(window.recentEntries()[0]->text().toStdString(), "&1 " + database.string());
    EXPECT_FALSE(window.recentEntries()[1]->isVisible());
}

TEST_F(ShellTest, ADeletedRecentDatabaseIsRefusedAndLeavesNoDatabaseOpen) {
    const auto database = makeDatabase(home / "gone.mdb");
    std::filesystem::remove(database);
    test::ScriptedUi ui;
    MainWindow window;
    ASSERT_TRUE(start(window));
    EXPECT_EQ(title(window), "STRIDEKEEPER - Database: No Database Open");
    ASSERT_TRUE(window.recentEntries()[0]->isVisible());

    ui.clear();
    window.recentEntries()[0]->trigger();
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"That file no longer exists."});
    EXPECT_FALSE(session().isOpen());
    EXPECT_EQ(title(window), "STRIDEKEEPER - Database: No Database Open");
}

TEST_F(ShellTest, ASecondCopyShowsTheAlreadyRunningMessageAndEndsWhileTheFirstGoesOn) {
    const auto database = makeDatabase(home / "club.mdb");
    test::ScriptedUi ui;
    ASSERT_TRUE(setNetworkLoginDisabled(true));
    MainWindow first;
    ASSERT_TRUE(start(first));
    ASSERT_TRUE(session().isOpen());

    ui.clear();
    {
        MainWindow second;
        EXPECT_FALSE(start(second));
        EXPECT_EQ(ui.messages(), std::vector<std::string>{"KRDL 4 is already running."});
        EXPECT_FALSE(second.isVisible());
    }
    EXPECT_TRUE(first.isVisible());
    EXPECT_TRUE(session().isOpen());
    EXPECT_EQ(title(first), "STRIDEKEEPER - Database: " + database.string());
    EXPECT_FALSE(InstanceLock::acquire(paths::programHome())) << "the first copy still holds the lock";
}

TEST_F(ShellTest, TheLogInScreenDecidesWhoWorksOnTheReopenedDatabaseUntilExit) {
    const auto database = makeDatabase(home / "club.mdb");
    test::ScriptedUi ui;
    MainWindow window;
    bool loggedIn = false;
    whenShown<gui::LoginDialog>([&](gui::LoginDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Log-In to: club");
        EXPECT_EQ(dialog.singleUserButton()->text().toStdString(), "Open in Single-User Mode");
        dialog.accept();  // no user chosen: refused, the screen stays
        EXPECT_TRUE(dialog.isVisible());
        dialog.userButton(1)->setChecked(true);
        dialog.multiUserButton()->setChecked(true);
        dialog.accept();
        loggedIn = true;
    });
    ASSERT_TRUE(start(window));
    ASSERT_TRUE(loggedIn);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{
                                 "Please select a User Name by clicking a radio button next to an available User Name."});
    ASSERT_TRUE(session().isOpen());
    EXPECT_FALSE(session().exclusive);
    EXPECT_TRUE(readPasswordFile(database)->loggedOn(1));
    EXPECT_EQ(window.statusBar()->findChild<QLabel*>()->text().toStdString(), "Coach1 - Multi-User Mode");

    ui.answer("Exit STRIDEKEEPER?", Answer::No);
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(session().isOpen());
    ui.answer("Exit STRIDEKEEPER?", Answer::Yes);
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(session().isOpen());
    EXPECT_FALSE(readPasswordFile(database)->loggedOn(1)) << "logged off at exit";
    EXPECT_TRUE(InstanceLock::acquire(paths::programHome())) << "the lock goes with the program";
}

// The screen remembers who last logged in to each database, and a refusal that is not about the
// password keeps the password typed.
TEST_F(ShellTest, TheLogInScreenChoosesTheLastUserAndKeepsARightPassword) {
    test::ScriptedUi ui;
    auto users = PasswordFile::blank();
    users.setPassword(1, "relay4x4");
    const auto club = home / "club.mdb";
    {
        gui::LoginDialog first(club, users);
        EXPECT_EQ(first.findChild<QButtonGroup*>()->checkedId(), -1) << "nobody logged in here yet";
        first.userButton(1)->setChecked(true);
        first.passwordEdit()->setText("relay4x4");
        first.singleUserButton()->setChecked(true);
        first.accept();  // only Admin opens single-user
        EXPECT_EQ(first.passwordEdit()->text(), "relay4x4");
        first.passwordEdit()->setText("wrong");
        first.accept();
        EXPECT_EQ(first.passwordEdit()->text(), "");
        first.passwordEdit()->setText("relay4x4");
        first.multiUserButton()->setChecked(true);
        first.accept();
        ASSERT_TRUE(first.login());
    }
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"Only Admin can open in Single-User mode.",
                                                       "Invalid password, please re-enter."}));
    gui::LoginDialog again(club, users);
    EXPECT_TRUE(again.userButton(1)->isChecked());
    gui::LoginDialog other(home / "other.mdb", users);
    EXPECT_EQ(other.findChild<QButtonGroup*>()->checkedId(), -1);
}

TEST_F(ShellTest, TheNetworkLoginSwitchTurnsItsCaption) {
    test::ScriptedUi ui;
    MainWindow window;
    ASSERT_TRUE(start(window));
    QAction* networkLogin = window.command("fileNetworkLogin");
    EXPECT_EQ(networkLogin->text().toStdString(), "&Disable Network Login");
    networkLogin->trigger();
    EXPECT_TRUE(networkLoginDisabled());
    EXPECT_EQ(networkLogin->text().toStdString(), "Enable Network Login");
    networkLogin->trigger();
    EXPECT_FALSE(networkLoginDisabled());
    EXPECT_EQ(networkLogin->text().toStdString(), "&Disable Network Login");
}

TEST_F(ShellTest, TheAdministratorSetsAPasswordOnTheNetworkAdministrationScreen) {
    const auto database = makeDatabase(home / "club.mdb");
    test::ScriptedUi ui;
    ASSERT_TRUE(setNetworkLoginDisabled(true));
    MainWindow window;
    ASSERT_TRUE(start(window));
    whenShown<gui::NetworkAdminDialog>([](gui::NetworkAdminDialog& dialog) {
        EXPECT_EQ(dialog.userList()->count(), kUserSlots);
        dialog.userList()->setCurrentRow(2);
        dialog.passwordEdit()->setText("Relay4x4");
        dialog.confirmationEdit()->setText("relay4x4");
        dialog.setPassword();
        dialog.accept();
    });
    ui.clear();
    window.command("fileNetworkAdmin")->trigger();
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"New password confirmed."});
    EXPECT_TRUE(readPasswordFile(database)->passwordMatches(2, "RELAY4X4"));
}

}  // namespace
}  // namespace sk
