/*
 * Tests opening, closing, repairing and creating team databases through the session, and the
 * recent-databases list kept in the system database. Each test first makes files with the
 * fixture's openNewDatabase. It then calls openDatabase, openRecentDatabase, openLastDatabase or
 * createDatabase. Checks cover the session's state (open flag, path, caption, codes, teams) and
 * the messages a scripted UI collects. Tests of refused opens also check that the session is left
 * with no database.
 */
#include <gtest/gtest.h>

#include "core/app/recent_databases.h"
#include "core/schema/team_tables.h"
#include "session_fixture.h"

namespace sk {
namespace {

using test::SessionTest;

// Caption shown with no database open. It differs from the plain caption shown right after
// CloseCurrentDB.
const std::string kNoDatabase = "STRIDEKEEPER - Database: No Database Open";

TEST_F(SessionTest, OpenCloseAndReopen) {
    int changes = 0;
    // Counts session change notifications, and the first open must raise at least one.
    session().setChangeListener([&] { ++changes; });
    EXPECT_EQ(session().caption(), kNoDatabase);

    Database& db = openNewDatabase(file);
    EXPECT_TRUE(session().isOpen());
    // The session's name is the file's stem.
    EXPECT_EQ(session().name(), "team");
    EXPECT_EQ(session().caption(), "STRIDEKEEPER - Database: " + file.string());
    EXPECT_GT(changes, 0);
    EXPECT_EQ(db.tables().size(), schema::teamTables().size());
    // Codes are kept ordered by type, then abbreviation.
    ASSERT_EQ(session().codes.size(), 13u);
    EXPECT_EQ(session().codes.front().abbr + session().codes.front().description, "BBlue");
    EXPECT_EQ(session().codes.back().abbr, "V");

    db.exec("INSERT INTO TEAM (TCode, TName) VALUES ('WHS', 'West High'), ('EHS', 'East High')");
    // A current team is set so that the close can be seen to clear it.
    session().setCurrentTeam(2);
    CloseCurrentDB();
    EXPECT_FALSE(session().isOpen());
    EXPECT_FALSE(session().hasDatabase());
    EXPECT_EQ(session().caption(), "STRIDEKEEPER");
    EXPECT_EQ(session().name(), "");
    EXPECT_TRUE(session().codes.empty());
    EXPECT_FALSE(session().currentTeam());
    // The path survives the close, unlike the name, codes and current team.
    EXPECT_EQ(session().path(), file);

    test::ScriptedUi ui;
    ASSERT_TRUE(openDatabase(file));
    EXPECT_TRUE(ui.showed("Opening Database..."));
    EXPECT_TRUE(ui.messages().empty());
    // Teams load in sorted order: East High comes first although it was inserted second.
    ASSERT_EQ(session().teams.size(), 2u);
    EXPECT_EQ(session().teams[0].code, "EHS");
    EXPECT_EQ(session().teams[1].name, "West High");
}

TEST_F(SessionTest, FilesThatAreNotTeamDatabasesAreRefused) {
    // An unrelated database, an empty file, a database whose OPTIONS lacks its version field, and
    // files that are no database at all: nothing is offered for repair, nothing is written.
    const auto other = home / "addresses.mdb";
    Database::create(other).exec("CREATE TABLE PEOPLE (Name TEXT)");
    const auto empty = home / "empty.mdb";
    test::writeFile(empty, "");
    const auto lookalike = home / "lookalike.mdb";
    Database::create(lookalike).exec("CREATE TABLE OPTIONS (State TEXT)");
    const auto text = home / "notes.mdb";
    test::writeFile(text, "Spring schedule\r\nMeet 1: April 4\r\n" + std::string(5000, '.'));
    const auto picture = home / "team photo.mdb";
    test::writeFile(picture, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(3000, '\x7f'));

    for (const auto& path : {other, empty, lookalike, text, picture}) {
        // Each file is tried while another database is open, and the refusal closes that one too.
        // The file is removed at the end of each pass so the next openNewDatabase can make it
        // again.
        openNewDatabase(file);
        const std::string contents = test::readFile(path);
        test::ScriptedUi ui;
        EXPECT_FALSE(openDatabase(path)) << path;
        EXPECT_EQ(ui.messages(), std::vector<std::string>{"Not a valid STRIDEKEEPER Database."});
        // A refused file must be left unchanged, with no repair files written beside it.
        EXPECT_EQ(test::readFile(path), contents) << path;
        for (const char* beside : {".damaged", ".repairing"})
            EXPECT_FALSE(std::filesystem::exists(path.string() + beside)) << path << beside;
        EXPECT_FALSE(session().isOpen());
        EXPECT_FALSE(session().hasDatabase());
        // Even the path of the database open before is cleared.
        EXPECT_TRUE(session().path().empty());
        EXPECT_EQ(session().caption(), kNoDatabase);
        std::filesystem::remove(file);
    }
}

TEST_F(SessionTest, OlderLayoutWithoutVersionFieldIsATeamDatabaseToConvert) {
    openNewDatabase(file);
    session().db().exec("DROP TABLE OPTIONS");
    // Replaces OPTIONS with one that has State but no version field, the shape of an older layout.
    session().db().exec("CREATE TABLE OPTIONS (State TEXT)");
    EXPECT_FALSE(hasVersionField(session().db()));
    // HasField matches table and field names without regard to case.
    EXPECT_TRUE(HasField(session().db(), "options", "STATE"));
    EXPECT_TRUE(isTeamDatabase(session().db()));
    CloseCurrentDB();
    test::ScriptedUi ui;
    EXPECT_FALSE(openDatabase(file));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"This database was written by an earlier release of "
                                                      "STRIDEKEEPER.\r\nConvert it to the STRIDEKEEPER 4.1 format "
                                                      "before opening it."});
    EXPECT_FALSE(session().isOpen());
}

TEST_F(SessionTest, FileInUseIsRefused) {
    openNewDatabase(file);
    CloseCurrentDB();
    // The exclusive handle stays alive for the rest of the test and holds the file.
    auto holder = Database::open(file, "8qW-zor", OpenMode::Exclusive);
    test::ScriptedUi ui;
    EXPECT_FALSE(openDatabase(file));
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{file.string() + " Database already opened exclusively by another user."});
    EXPECT_EQ(session().caption(), kNoDatabase);
}

TEST_F(SessionTest, DamagedFileIsRepairedOnYes) {
    Database& db = openNewDatabase(file);
    db.exec("INSERT INTO ATHLETE (Last, First) VALUES ('Ruiz', 'Ana')");
    session().reset();
    // The table list's last page holds the definitions of the tables added by the first open.
    test::damagePage(file, test::lastLeafPage(file, "sqlite_schema"));
    const auto damagedCopy = home / "copy.mdb";
    // The damaged copy lets the No answer be tried while the original is kept for the Yes answer
    // to repair.
    std::filesystem::copy_file(file, damagedCopy);

    {
        test::ScriptedUi ui;
        // Declining the repair leaves the file unopened. The single message is the error text
        // followed by the repair question.
        ui.answer("Attempt to Repair it?", Answer::No);
        EXPECT_FALSE(openDatabase(damagedCopy));
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_TRUE(ui.messages()[0].ends_with("\r\n\r\nAttempt to Repair it?")) << ui.messages()[0];
        EXPECT_NE(ui.messages()[0].find("malformed"), std::string::npos);
        EXPECT_EQ(session().caption(), kNoDatabase);
    }

    test::ScriptedUi ui;
    ui.answer("Attempt to Repair it?", Answer::Yes);
    ASSERT_TRUE(openDatabase(file));
    // The scripted question was asked and answered, and it is the only message shown.
    EXPECT_TRUE(ui.scriptDone());
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(session().db().tables().size(), schema::teamTables().size());
    EXPECT_EQ(session().db().scalarInt("SELECT count(*) FROM ATHLETE WHERE Last = 'Ruiz'"), 1);
    // The catalogue rows of a new database and those the structure update adds.
    EXPECT_EQ(session().db().scalarInt("SELECT count(*) FROM CUSTOMLAYOUTFIELDS"), 71);
    EXPECT_TRUE(session().db().hasPassword());
    auto damaged = file;
    damaged += ".damaged";
    // The damaged original is kept beside the repaired file under a .damaged suffix.
    EXPECT_TRUE(std::filesystem::exists(damaged));

    // The repaired file opens normally from now on.
    ui.clear();
    ASSERT_TRUE(openDatabase(file));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SessionTest, RecentListKeepsPathsUpTo250Characters) {
    // Folders that bring the full path to exactly 250 characters, and one more.
    auto folder = home.path();
    while (folder.string().size() < 200) folder /= "club-archive";
    std::filesystem::create_directories(folder);
    const auto fitting = [&](std::size_t length) {
        // The loop above deepens the folder to at least 200 characters. The name gets whatever is
        // left after the folder and one separator, including four characters for ".mdb". With a
        // 208-character folder, fitting(250) gives a 41-character name: 37 a's plus ".mdb".
        const std::size_t nameLength = length - folder.string().size() - 1;
        return folder / (std::string(nameLength - 4, 'a') + ".mdb");
    };
    const auto longest = fitting(250);
    const auto tooLong = fitting(251);
    ASSERT_EQ(longest.string().size(), 250u);

    openNewDatabase(longest);
    // Both files are created and opened in turn, but only the 250-character path is ever recorded.
    openNewDatabase(tooLong);
    test::ScriptedUi ui;
    ASSERT_TRUE(openDatabase(tooLong));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"The path of you last opened database is too long to save."});
    EXPECT_TRUE(session().isOpen());

    const auto recent = recentDatabases();
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent[0].fullName, longest);
    EXPECT_EQ(recent[0].shortName, longest.stem().string());
}

TEST_F(SessionTest, RecentListIsNewestFirstAndRemembersTheListsInUse) {
    const auto first = home / "first.mdb";
    const auto second = home / "second.mdb";
    openNewDatabase(first);
    // SaveLastDatabase stores these lists with first's recent entry.
    session().standardList = "STA1";
    session().recordList = 7;
    ASSERT_TRUE(SaveLastDatabase());
    openNewDatabase(second);
    // Opening another database clears the standard list.
    EXPECT_EQ(session().standardList, "");

    // Opened a minute ago and now: the recent list orders by the time of the last open.
    Database* systemDb = session().systemDb();
    ASSERT_NE(systemDb, nullptr);
    // Backdating second's last-open time makes first the newest entry.
    systemDb->exec("UPDATE Settings SET \"Date\" = '2001-01-01 10:00:00' WHERE FullName = ?", second.string());
    auto recent = recentDatabases();
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[0].fullName, first);
    EXPECT_EQ(recent[0].standardFile, "STA1");
    EXPECT_EQ(recent[0].record, 7);
    EXPECT_EQ(recent[1].fullName, second);

    ASSERT_TRUE(openRecentDatabase(first));
    EXPECT_EQ(session().standardList, "STA1");
    EXPECT_EQ(session().recordList, 7);
    // Reopening first from the list restores its lists and moves it to the front without adding
    // another entry.
    EXPECT_EQ(recentDatabases().front().fullName, first);
    EXPECT_EQ(recentDatabases().size(), 2u);
}

TEST_F(SessionTest, StartOpensTheNewestRecentDatabaseWhenItStillExists) {
    test::ScriptedUi ui;
    // With no recent entry, there is nothing to open.
    EXPECT_FALSE(openLastDatabase());
    EXPECT_EQ(session().caption(), kNoDatabase);

    openNewDatabase(home / "older.mdb");
    openNewDatabase(file);
    CloseCurrentDB();
    // Backdates every other entry so that file is the newest.
    session().systemDb()->exec("UPDATE Settings SET \"Date\" = '2001-01-01' WHERE FullName <> ?", file.string());
    ASSERT_TRUE(openLastDatabase());
    EXPECT_EQ(session().path(), file);

    session().reset();
    std::filesystem::remove(file);
    // The newest entry's file is gone, so nothing opens and no message is shown.
    EXPECT_FALSE(openLastDatabase());
    EXPECT_FALSE(session().hasDatabase());
    EXPECT_EQ(session().caption(), kNoDatabase);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SessionTest, RecentFileThatNoLongerExists) {
    openNewDatabase(file);
    const auto gone = home / "gone.mdb";
    test::ScriptedUi ui;
    // A missing recent file is reported, and the database open before is closed as well.
    EXPECT_FALSE(openRecentDatabase(gone));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"That file no longer exists."});
    EXPECT_FALSE(session().hasDatabase());
    EXPECT_EQ(session().caption(), kNoDatabase);
}

TEST_F(SessionTest, CreatingOverAnExistingFileIsRefused) {
    openNewDatabase(file);
    session().db().exec("INSERT INTO ATHLETE (Last) VALUES ('Kept')");
    CloseCurrentDB();
    test::ScriptedUi ui;
    // The existing file is left as it was: reopening it finds the one athlete inserted earlier.
    EXPECT_FALSE(createDatabase(file));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"A file of that name exists already: " + file.string()});
    ASSERT_TRUE(openDatabase(file));
    EXPECT_EQ(session().db().scalarInt("SELECT count(*) FROM ATHLETE"), 1);
}

}  // namespace
}  // namespace sk
