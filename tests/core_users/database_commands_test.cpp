/*
 * Tests the commands that turn a typed name into a database file and then create, open, repair or
 * delete it. Each test works in the fresh home that UsersTest gives it and opens databases through
 * the scripted log-in screen. It then checks the messages that ScriptedUi records, the count of
 * screens shown and the session state. Repair and delete are checked for their confirmation
 * questions and for each refusal: no open database, a report already run, or other users logged
 * on.
 */
#include "core/app/database_commands.h"
#include "core/app/paths.h"
#include "core/app/recent_databases.h"
#include "core/app/startup.h"
#include "users_fixture.h"

namespace sk {
namespace {

using test::LogInScript;
using test::UsersTest;

// databaseFileFromName makes a path from a typed name. A bare name goes into the data folder with
// .mdb added, a .MDB ending in any letter case is kept, another ending gets .mdb appended, and ..
// parts are collapsed. Empty, blank and tab-holding names give no path. So do a missing folder, a
// folder alone, .. alone and a 252-character name.
TEST_F(UsersTest, NamesOfDatabaseFiles) {
    const auto data = paths::dataFolder();
    std::filesystem::create_directories(data);
    const std::vector<std::pair<std::string, std::optional<std::filesystem::path>>> names = {
        {"Club", data / "Club.mdb"},
        {"Club.MDB", data / "Club.MDB"},
        {(home / "Club.v2").string(), home / "Club.v2.mdb"},
        {(home / "x" / ".." / "Club").string(), home / "Club.mdb"},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"Tab\tName", std::nullopt},
        {(home / "no-such-folder" / "Club").string(), std::nullopt},
        {home.path().string() + "/", std::nullopt},
        {"..", std::nullopt},
        {std::string(252, 'a'), std::nullopt},
    };
    // A folder named Folder.mdb is the path the name Folder would map to, and it is refused
    // because it is not a file.
    std::filesystem::create_directories(home / "Folder.mdb");
    for (const auto& [name, file] : names) EXPECT_EQ(databaseFileFromName(name), file) << name;
    EXPECT_EQ(databaseFileFromName((home / "Folder").string()), std::nullopt) << "a folder of that name";
}

TEST_F(UsersTest, OpenNewCreatesADatabaseWithItsPasswordFileAndOpensAnExistingOne) {
    test::ScriptedUi ui;
    // Creating through openOrCreateDatabase opens the file without any log-in screen and writes
    // the 27-line password file, nine slots of three lines each.
    ASSERT_TRUE(openOrCreateDatabase((home / "Club").string(), screen(std::nullopt)));
    const auto database = home / "Club.mdb";
    EXPECT_EQ(screensShown, 0) << "whoever creates a database works on it alone";
    EXPECT_EQ(session().path(), database);
    EXPECT_EQ(test::storedLines(database).size(), 27u);
    EXPECT_EQ(recentDatabases().front().fullName, database);

    // The file now exists, so the same command opens it through the log-in screen, shown exactly
    // once.
    ASSERT_TRUE(openOrCreateDatabase(database.string(), screen(LogInScript{})));
    EXPECT_EQ(screensShown, 1);
    EXPECT_TRUE(session().isOpen());

    ui.clear();
    // An invalid name is reported with the name itself and opens nothing.
    EXPECT_FALSE(openOrCreateDatabase("Tab\tName", screen(std::nullopt)));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Not a valid filename: Tab\tName"});
}

TEST_F(UsersTest, ADeletedRecentDatabaseLeavesNoDatabaseOpen) {
    const auto database = newDatabase();
    test::ScriptedUi ui;
    // The set-up checks give back the most recent database while its file exists.
    EXPECT_EQ(runSetUpChecks(), database);
    std::filesystem::remove(database);
    // Once the file is removed, the set-up checks give nothing.
    EXPECT_EQ(runSetUpChecks(), std::nullopt) << "the start-up opens nothing";
    // openRecent checks that the file exists before it shows any screen, so the count stays at
    // zero.
    EXPECT_FALSE(openRecent(database, screen(LogInScript{})));
    EXPECT_EQ(screensShown, 0);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"That file no longer exists."});
    EXPECT_FALSE(session().isOpen());
    EXPECT_EQ(session().caption(), "STRIDEKEEPER - Database: No Database Open");
}

TEST_F(UsersTest, SetUpCreatesTheDataFolderAndFindsNothingInAnEmptyList) {
    test::ScriptedUi ui;
    // With an empty recent list nothing is found, yet the data folder is still created and the
    // system-table check is shown.
    EXPECT_EQ(runSetUpChecks(), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(paths::dataFolder()));
    EXPECT_TRUE(ui.showed("Checking System Tables"));
}

TEST_F(UsersTest, RepairAsksFirstAndIsRefusedAfterAReport) {
    const auto database = newDatabase();
    test::ScriptedUi ui;
    ASSERT_TRUE(openWithLogIn(database, screen(LogInScript{})));
    ui.clear();
    // The answer is keyed on the question's last sentence while the shown text holds both
    // sentences, so scripted answers match on a part of the text.
    ui.answer("Do you still want to optimize/repair?", Answer::No);
    EXPECT_FALSE(repairDatabaseCommand());
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text,
              "You should do a backup before the optimize/repair operation.\r\nDo you still want to optimize/repair?");
    EXPECT_EQ(ui.shown()[0].title, "Repair/Optimize Database");

    ui.answer("Do you still want to optimize/repair?", Answer::Yes);
    EXPECT_TRUE(repairDatabaseCommand());
    EXPECT_TRUE(ui.showed("Database Optimization Completed."));
    EXPECT_TRUE(session().isOpen());

    // After a report has run, repair refuses at once with its own message and asks nothing.
    noteReportRun();
    ui.clear();
    EXPECT_FALSE(repairDatabaseCommand());
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Repair / Compact requires that no reports be run beforehand."});
}

TEST_F(UsersTest, DeletingTheDatabaseAsksAndRemovesItsFilesAndRecentEntry) {
    test::ScriptedUi ui;
    ASSERT_TRUE(openOrCreateDatabase((home / "Club").string(), screen(std::nullopt)));
    const auto database = home / "Club.mdb";
    // The delete question carries the full path of the open database.
    const std::string question = "Are you sure you want to permanently delete this database: " + database.string();

    ui.answer(question, Answer::No);
    // Answering No leaves the session open and the file in place.
    EXPECT_FALSE(deleteCurrentDatabase());
    EXPECT_TRUE(session().isOpen());
    EXPECT_TRUE(std::filesystem::exists(database));

    ui.answer(question, Answer::Yes);
    // Answering Yes closes the session and removes the database, its password file and its recent
    // entry, and the caption falls back to No Database Open.
    EXPECT_TRUE(deleteCurrentDatabase());
    EXPECT_FALSE(session().isOpen());
    EXPECT_FALSE(std::filesystem::exists(database));
    EXPECT_FALSE(std::filesystem::exists(passwordFilePath(database)));
    EXPECT_TRUE(recentDatabases().empty());
    EXPECT_EQ(session().caption(), "STRIDEKEEPER - Database: No Database Open");
}

TEST_F(UsersTest, DatabaseCommandsNeedAnOpenDatabase) {
    test::ScriptedUi ui;
    // With nothing open, both commands refuse with the same message and ask no question.
    EXPECT_FALSE(repairDatabaseCommand());
    EXPECT_FALSE(deleteCurrentDatabase());
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>(2, "No database is open. Please open or create a database first."));
}

TEST_F(UsersTest, TheFileIsNotReplacedOrRemovedWhileOthersAreLoggedOn) {
    const auto database = newDatabase();
    test::ScriptedUi ui;
    // Admin logs on in shared mode, and slot 1 is then marked as logged on from another machine.
    ASSERT_TRUE(openWithLogIn(database, screen(LogInScript{kAdminSlot, "", false})));
    auto users = *readPasswordFile(database);
    users.users[1].status = "On laptop";
    ASSERT_FALSE(writePasswordFile(database, users));
    ui.clear();
    // Both commands are refused before any question while another slot is marked, and the file
    // stays on disk.
    EXPECT_FALSE(repairDatabaseCommand());
    EXPECT_FALSE(deleteCurrentDatabase());
    EXPECT_EQ(ui.messages(), std::vector<std::string>(
                                 2, "This operation is not possible while other users are logged on to the database."));
    EXPECT_TRUE(std::filesystem::exists(database));
}

}  // namespace
}  // namespace sk
