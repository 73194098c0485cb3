/*
 * Tests the system database check and the country and state reference lists it loads.
 * checkSystemDatabase creates the system file in the program home, adds its tables and fills
 * Country and States from text files. switchStateList replaces States from a country's list file
 * and keeps a backup of the list it replaced. The STRIDEKEEPER_DATA environment variable points
 * the shared data folder elsewhere, which the tests use to make reference files go missing. A
 * Country.txt or States.txt in the program home is read when present.
 */
#include <gtest/gtest.h>

#include "core/app/paths.h"
#include "core/schema/reference_files.h"
#include "core/schema/state_lists.h"
#include "core/schema/system_database.h"
#include "schema_fixture.h"
#include "support/scripted_ui.h"

namespace sk {
namespace {

using test::SchemaTest;

// Gives -1 when the count can't be read, so a failed query never matches an expected row count.
std::int64_t rows(Database& db, std::string_view table) {
    return db.scalarInt("SELECT count(*) FROM " + quoteName(table)).value_or(-1);
}

// Empty when no state has the code.
std::string stateName(Database& db, std::string_view code) {
    auto st = db.query("SELECT Name FROM States WHERE Code = ?", code);
    return st.step() ? st.text(0) : "";
}

TEST_F(SchemaTest, SystemDatabaseIsCreatedAndFilledOnce) {
    test::ScriptedUi ui;
    auto db = schema::checkSystemDatabase();
    ASSERT_TRUE(db);
    EXPECT_TRUE(std::filesystem::exists(paths::programHome() / "WINKRDL4-1sys.mdb"));
    EXPECT_TRUE(ui.showed("Checking System Tables"));
    EXPECT_TRUE(ui.messages().empty());
    for (auto table : {"Country", "States", "Settings", "Reminders"}) EXPECT_TRUE(db->tableExists(table)) << table;
    EXPECT_TRUE(db->hasField("Reminders", "DisableNetworkLogin"));
    EXPECT_GT(rows(*db, "Country"), 240);
    EXPECT_EQ(rows(*db, "States"), 57);
    EXPECT_EQ(stateName(*db, "NY"), "New York");
    EXPECT_FALSE(db->hasPassword());

    // The next check finds everything in place and loads nothing twice.
    db->exec("DELETE FROM States WHERE Code = 'NY'");
    // Closes the first handle, so the second check opens the file afresh.
    db.reset();
    auto again = schema::checkSystemDatabase();
    ASSERT_TRUE(again);
    // 56 rather than 57 shows that the States list was not loaded a second time over the remaining
    // rows.
    EXPECT_EQ(rows(*again, "States"), 56);
}

TEST_F(SchemaTest, ReferenceListsFitTheirTablesAndAustraliaSwitchesItsStates) {
    auto db = schema::checkSystemDatabase();
    ASSERT_TRUE(db);
    // Every country code with a state list of its own is in the country list.
    for (auto code : {"USA", "CAN", "AUS", "GBR"}) {
        EXPECT_EQ(db->scalarInt("SELECT count(*) FROM Country WHERE Code = ?", code), 1) << code;
        EXPECT_TRUE(schema::stateListForCountry(code)) << code;
    }
    EXPECT_FALSE(schema::stateListForCountry("FRA"));

    test::ScriptedUi ui;
    const std::vector<std::tuple<schema::StateList, int, std::string, std::string>> lists = {
        {schema::StateList::Canada, 13, "QC", "Quebec"},
        {schema::StateList::GreatBritain, 220, "SCT", "Scotland"},
        {schema::StateList::Australia, 8, "NSW", "New South Wales"},
        {schema::StateList::UnitedStates, 57, "TX", "Texas"},
    };
    for (const auto& [list, count, code, name] : lists) {
        // Each switch replaces all rows of States with the chosen list, so the count follows the
        // list: 13 for Canada, then 57 again for the United States.
        ASSERT_TRUE(schema::switchStateList(*db, list)) << schema::stateListFile(list);
        EXPECT_EQ(rows(*db, "States"), count);
        EXPECT_EQ(stateName(*db, code), name);
    }
    EXPECT_TRUE(ui.messages().empty());
    // The list before the last switch is kept as the backup.
    EXPECT_EQ(test::readFile(paths::programHome() / "STATES.BAK"), test::readFile(paths::sharedData() / "STATEAUS.TXT"));
}

TEST_F(SchemaTest, StateSwitchFailuresKeepThePreviousList) {
    auto db = schema::checkSystemDatabase();
    ASSERT_TRUE(db);
    const auto data = home / "data";
    std::filesystem::create_directories(data);
    // From here on the shared data folder is an empty folder, so STATECAN.TXT is missing until it
    // is written below.
    setenv("STRIDEKEEPER_DATA", data.c_str(), 1);

    test::ScriptedUi ui;
    EXPECT_FALSE(schema::switchStateList(*db, schema::StateList::Canada));
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"The requested State file can't be found: " + (data / "STATECAN.TXT").string()});

    // A list whose codes are too long for the table does not load; the previous one comes back.
    test::writeFile(home / "home" / "States.txt", "ON,Ontario\n");
    // Loading from the program home's States.txt gives a known one-row list for the failed switch
    // to fall back to.
    ASSERT_EQ(schema::loadStates(*db), schema::LoadResult::Loaded);
    test::writeFile(data / "STATECAN.TXT", "QC,Quebec\nTOOLONG,Nowhere\n");
    ui.clear();
    EXPECT_FALSE(schema::switchStateList(*db, schema::StateList::Canada));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Failed to create new State file. Reloading previous one."});
    // The failed switch left both the States rows and the program home's States.txt as they were
    // before it.
    EXPECT_EQ(rows(*db, "States"), 1);
    EXPECT_EQ(stateName(*db, "ON"), "Ontario");
    EXPECT_EQ(test::readFile(home / "home" / "States.txt"), "ON,Ontario\n");
    unsetenv("STRIDEKEEPER_DATA");
}

TEST_F(SchemaTest, MissingReferenceFilesLeaveTheListsEmpty) {
    setenv("STRIDEKEEPER_DATA", (home / "nothing").c_str(), 1);
    test::ScriptedUi ui;
    auto db = schema::checkSystemDatabase();
    // Restored before the assertions, so a failed check does not leave the variable set for later
    // code.
    unsetenv("STRIDEKEEPER_DATA");
    ASSERT_TRUE(db);
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"Required Country.txt file not found.",
                                                        "Required States.txt file not found."}));
    EXPECT_EQ(rows(*db, "Country"), 0);

    // A country list the table refuses is reported and leaves the table as it was.
    test::writeFile(home / "home" / "Country.txt", "USA,United States\nUSA,Twice\n");
    db.reset();
    ui.clear();
    // Country is still empty, so this check tries it again and now finds the program home's file.
    // The second USA row is refused, and no row of that file is kept.
    db = schema::checkSystemDatabase();
    ASSERT_TRUE(db);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Error loading Countries."});
    EXPECT_EQ(rows(*db, "Country"), 0);
}

TEST_F(SchemaTest, DamagedSystemDatabaseFailsTheCheck) {
    paths::ensureFolder(paths::programHome());
    // 4096 bytes of text stand where the system file belongs, and the database engine can't read
    // them.
    test::writeFile(paths::programHome() / "WINKRDL4-1sys.mdb", std::string(4096, 'x'));
    test::ScriptedUi ui;
    EXPECT_FALSE(schema::checkSystemDatabase());
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Error Checking System Tables"});
}

}  // namespace
}  // namespace sk
