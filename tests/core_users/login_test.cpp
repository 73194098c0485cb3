/*
 * Tests logging on to a database through its password file. It covers the first open, the checks
 * that refuse a log-in, single-user and shared modes, the switch that hides the log-in screen,
 * moving between databases and report-only rights. logOnElsewhere stands for another copy of the
 * program by writing a status straight into the file. Each test then opens through the scripted
 * screen and reads back the file, the session and the recorded messages.
 */
#include "core/app/login.h"
#include "core/app/recent_databases.h"
#include "core/db/database.h"
#include "users_fixture.h"

namespace sk {
namespace {

using test::LogInScript;
using test::UsersTest;

// Another copy of the program logs `slot` on to `database`.
void logOnElsewhere(const std::filesystem::path& database, int slot) {
    // The file is read, one slot's status is set to an On mark with no lock path, and the file is
    // written back; that mark is not freed on its own.
    auto users = readPasswordFile(database);
    ASSERT_TRUE(users);
    users->users[slot].status = "On laptop 2024-05-18 09:00:00";
    ASSERT_FALSE(writePasswordFile(database, *users));
}

TEST_F(UsersTest, FirstOpenCreatesNineBlankSlotsAndAdminLogsInWithAnEmptyPassword) {
    const auto database = newDatabase();
    // A database that has never been opened has no password file yet.
    ASSERT_FALSE(std::filesystem::exists(passwordFilePath(database)));
    test::ScriptedUi ui;
    ASSERT_TRUE(openWithLogIn(database, screen(LogInScript{})));
    EXPECT_EQ(screensShown, 1);
    EXPECT_TRUE(session().isOpen());
    // The default script is Admin in single-user mode, so the session is exclusive.
    EXPECT_TRUE(session().exclusive);
    ASSERT_TRUE(currentLogin());
    EXPECT_EQ(currentLogin()->slot, kAdminSlot);
    EXPECT_EQ(currentRights(), Rights::Admin);
    EXPECT_TRUE(ui.messages().empty());

    auto lines = test::storedLines(database);
    ASSERT_EQ(lines.size(), 27u);
    EXPECT_TRUE(lines[2].starts_with("On ")) << lines[2];
    for (int line = 3; line < 27; ++line) EXPECT_EQ(lines[line], line % 3 == 0 ? kUserNames[line / 3] : " ");

    logOff();
    // Logging off sets Admin's status line back to a single space.
    EXPECT_EQ(test::storedLines(database)[2], " ");
    EXPECT_FALSE(currentLogin());
}

TEST_F(UsersTest, LoggingOffLeavesAFileThatCannotBeReadAsItIs) {
    const auto database = newDatabase();
    test::ScriptedUi ui;
    ASSERT_TRUE(openWithLogIn(database, screen(LogInScript{1, "", false})));
    // A single line cannot be read as the 27 lines of a password file.
    const std::string damaged = "Admin\n";
    test::writeFile(passwordFilePath(database), damaged);
    ui.clear();
    logOff();
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Error logging off and writing to password file at " +
                                                      passwordFilePath(database).string()});
    // The failed log-off is reported with the file's path, and the damaged file is left unchanged
    // rather than rewritten.
    EXPECT_EQ(test::readFile(passwordFilePath(database)), damaged);
}

TEST_F(UsersTest, LogInChecksRefuseWithTheirMessages) {
    const auto database = newDatabase();
    auto users = PasswordFile::blank();
    users.setPassword(1, "Coach123");
    // Slot 2 is marked as logged on so that Admin's single-user request has someone to collide
    // with.
    users.users[2].status = "On laptop";
    struct Case {
        std::optional<int> slot;
        std::string password;
        bool singleUser;
        std::string message;
    };
    // Refused, in order: no user picked, a wrong password, a coach asking for single-user mode,
    // and Admin asking for it while slot 2 is marked. The third password matches in another case,
    // so only the mode request refuses it.
    const std::vector<Case> refused = {
        {std::nullopt, "", false,
         "Please select a User Name by clicking a radio button next to an available User Name."},
        {1, "Coach124", false, "Invalid password, please re-enter."},
        {1, "coach123", true, "Only Admin can open in Single-User mode."},
        {0, "", true, "There is already another user logged on to team.\r\nSingle-User mode is not possible at this time."},
    };
    for (const auto& c : refused) {
        test::ScriptedUi ui;
        EXPECT_FALSE(checkLogIn(database, users, c.slot, c.password, c.singleUser)) << c.message;
        EXPECT_EQ(ui.messages(), std::vector<std::string>{c.message});
    }
    test::ScriptedUi ui;
    // The stored password matches whatever the letter case, and shared mode is granted.
    const auto login = checkLogIn(database, users, 1, "COACH123", false);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->slot, 1);
    EXPECT_FALSE(login->singleUser);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(UsersTest, ACoachAskingForSingleUserModeOpensNothing) {
    const auto database = newDatabase();
    test::ScriptedUi ui;
    // A coach asking for single-user mode opens nothing and keeps no log-in.
    EXPECT_FALSE(openWithLogIn(database, screen(LogInScript{1, "", true})));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Only Admin can open in Single-User mode."});
    EXPECT_FALSE(session().isOpen());
    EXPECT_FALSE(currentLogin());
}

TEST_F(UsersTest, WithOneCoachLoggedOnAdminCannotSwitchToSingleUserMode) {
    const auto database = newDatabase();
    test::ScriptedUi ui;
    ASSERT_TRUE(openWithLogIn(database, screen(LogInScript{kAdminSlot, "", false})));
    EXPECT_FALSE(session().exclusive);
    logOnElsewhere(database, 3);

    ui.clear();
    // changeOpenMode counts the other marked slots and refuses with that count before asking
    // anything.
    EXPECT_FALSE(changeOpenMode());
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Cannot open in Single User mode because : 1 other user(s) logged on !"});
    EXPECT_TRUE(session().isOpen());
    EXPECT_FALSE(session().exclusive);

    // Once the coach has gone, Admin may have the database alone, and share it again.
    auto users = *readPasswordFile(database);
    // Clearing the coach's status leaves Admin alone, so the switch now asks and succeeds.
    users.users[3].status.clear();
    ASSERT_FALSE(writePasswordFile(database, users));
    ui.answer("Open current database in Single-User mode ?", Answer::Yes);
    EXPECT_TRUE(changeOpenMode());
    EXPECT_TRUE(session().isOpen());
    EXPECT_TRUE(session().exclusive);
    ui.answer("Open current database in shared Multi-User mode ?", Answer::Yes);
    EXPECT_TRUE(changeOpenMode());
    EXPECT_FALSE(session().exclusive);
    // Admin stays logged on across both switches.
    EXPECT_TRUE(readPasswordFile(database)->loggedOn(kAdminSlot));
}

TEST_F(UsersTest, OnlyAdminMaySwitchToSingleUserMode) {
    const auto database = newDatabase();
    test::ScriptedUi ui;
    // Slot 2 is a coach and may not switch modes.
    ASSERT_TRUE(openWithLogIn(database, screen(LogInScript{2, "", false})));
    ui.clear();
    EXPECT_FALSE(changeOpenMode());
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"Only Admin has the permission level to open a database in Single-User mode."});
    EXPECT_FALSE(session().exclusive);
}

TEST_F(UsersTest, TheLogInScreenShowsWhenSwitchedOnOrWhenOthersAreLoggedOn) {
    const auto first = newDatabase("first.mdb");
    const auto second = newDatabase("second.mdb");
    test::ScriptedUi ui;
    // The switch starts off; turning it on shows a notice about when the screen will still appear.
    EXPECT_FALSE(networkLoginDisabled());
    ASSERT_TRUE(setNetworkLoginDisabled(true));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"The Network Login form will not be shown unless there are "
                                                      "already users logged into the selected database."});
    EXPECT_TRUE(networkLoginDisabled());

    // Switched off, with nobody logged on: the person works alone with every right.
    ASSERT_TRUE(openWithLogIn(first, screen(std::nullopt)));
    EXPECT_EQ(screensShown, 0);
    EXPECT_TRUE(session().exclusive);
    EXPECT_FALSE(currentLogin());
    EXPECT_EQ(currentRights(), Rights::Admin);
    EXPECT_TRUE(readPasswordFile(first)) << "the first open creates the password file";

    // Someone works on the second database: the screen shows, and cancelling it keeps the first open.
    ASSERT_TRUE(loadPasswordFile(second));
    logOnElsewhere(second, 1);
    // With a slot marked, the screen is shown despite the switch; the empty script cancels it, so
    // the open fails and the first database stays open.
    EXPECT_FALSE(openWithLogIn(second, screen(std::nullopt)));
    EXPECT_EQ(screensShown, 1);
    EXPECT_TRUE(session().isOpen());
    EXPECT_EQ(session().path(), first);

    ui.clear();
    // Turning the switch back off shows no message.
    ASSERT_TRUE(setNetworkLoginDisabled(false));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(networkLoginDisabled());
}

TEST_F(UsersTest, OpeningAnotherDatabaseLogsOffTheFirst) {
    const auto first = newDatabase("first.mdb");
    const auto second = newDatabase("second.mdb");
    test::ScriptedUi ui;
    ASSERT_TRUE(openWithLogIn(first, screen(LogInScript{1, "", false})));
    EXPECT_TRUE(readPasswordFile(first)->loggedOn(1));
    // Opening the second database logs slot 1 off the first.
    ASSERT_TRUE(openWithLogIn(second, screen(LogInScript{kAdminSlot, "", true})));
    EXPECT_FALSE(readPasswordFile(first)->loggedOn(1));
    EXPECT_TRUE(readPasswordFile(second)->loggedOn(kAdminSlot));

    // The same user opening the same database again stays logged on.
    ASSERT_TRUE(openWithLogIn(second, screen(LogInScript{kAdminSlot, "", true})));
    EXPECT_TRUE(readPasswordFile(second)->loggedOn(kAdminSlot));
}

TEST_F(UsersTest, ReportOnlyUsersAreRefusedEverythingButReports) {
    const auto database = newDatabase();
    test::ScriptedUi ui;
    // Slot 7 has report-only rights.
    ASSERT_TRUE(openWithLogIn(database, screen(LogInScript{7, "", false})));
    EXPECT_EQ(currentRights(), Rights::ReportOnly);
    ui.clear();
    // Each of the three commands is refused with the same message, and the file survives.
    EXPECT_FALSE(requireFullAccess());
    EXPECT_FALSE(repairDatabaseCommand());
    EXPECT_FALSE(deleteCurrentDatabase());
    EXPECT_EQ(ui.messages(), std::vector<std::string>(3, "Access Denied to Report Only Users"));
    EXPECT_TRUE(std::filesystem::exists(database));
}

TEST_F(UsersTest, AFileThatIsNotATeamDatabaseGetsNoPasswordFile) {
    const auto other = home / "other.mdb";
    // The file has a table but is not a Team database, so it is rejected before any password file
    // is made.
    Database::create(other).exec("CREATE TABLE NOTES (Line TEXT)");
    test::ScriptedUi ui;
    EXPECT_FALSE(openWithLogIn(other, screen(LogInScript{})));
    EXPECT_TRUE(ui.showed("Not a valid STRIDEKEEPER Database."));
    EXPECT_FALSE(std::filesystem::exists(passwordFilePath(other)));
    EXPECT_FALSE(currentLogin());
}

}  // namespace
}  // namespace sk
