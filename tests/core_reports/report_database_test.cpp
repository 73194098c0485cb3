/*
 * Tests the report database: the catalogue of report tables with their column layouts, and
 * CheckReportTables creating, completing or rebuilding the report file. It also covers the
 * start-up and repair paths that reach that check, and emptying scratch tables on exit. Each check
 * records its work in a ReportDatabaseCheck (the tables created and whether the file was
 * compacted). The tests assert that outcome, the messages collected by a ScriptedUi, and what
 * exists in the returned Database.
 */
#include <gtest/gtest.h>

#include "core/app/paths.h"
#include "core/app/repair_database.h"
#include "core/app/startup.h"
#include "core/reports/report_database.h"
#include "core/reports/report_tables.h"
#include "reports_fixture.h"

namespace sk {
namespace {

using reports::ReportDatabaseCheck;
using test::ReportsTest;

// Names in catalogue order; the tests compare createdTables with this list, so creation follows
// the same order.
std::vector<std::string> catalogueNames() {
    std::vector<std::string> names;
    for (const auto& table : reports::reportTables()) names.push_back(table.def.name);
    return names;
}

// Passes the outcome by address so the check fills it; elsewhere in this file CheckReportTables is
// also called with no outcome.
std::optional<Database> check(ReportDatabaseCheck& outcome) { return reports::CheckReportTables(&outcome); }

TEST(ReportTableCatalogue, TablesInCheckOrderWithTheirLayouts) {
    const auto names = catalogueNames();
    ASSERT_EQ(names.size(), 26u);
    EXPECT_EQ(names.front(), "RATHINFO");
    EXPECT_EQ(names[16], "IMPRULES");
    EXPECT_EQ(names[22], "RPTWINSK");
    EXPECT_EQ(names.back(), "CODE");
    // A mixed-case name finds RATHINFO, so lookup ignores case.
    EXPECT_EQ(reports::reportTable("Rathinfo").description, "Report Athlete Information");

    // Column counts and a few columns whose place or size the templates rely on.
    const std::tuple<std::string, std::size_t, std::string, int> layouts[] = {
        {"RMEETI", 56, "NAME", 43},     {"RMEETR", 86, "ANAME8", 44}, {"RENTRYSS", 154, "F(142)", 15},
        {"RELIGIBL", 123, "F(116)", 8}, {"RSPREAD", 99, "F21", 21},    {"RSPLITS", 34, "F(32)", 8},
        {"RATHINFO", 82, "CITYSTZIP", 46}, {"RPTWINSK", 15, "Title", 88}, {"REGTYPE", 27, "CATEGORY12", 6},
        {"RPTRSDIN", 59, "AID_NO(8)", 17}};
    // Each tuple is a table, its field count, one field name and that field's size. ASSERT ends
    // the test before ->size is read for a missing field.
    for (const auto& [table, count, field, size] : layouts) {
        const auto& def = reports::reportTable(table).def;
        EXPECT_EQ(def.fields.size(), count) << table;
        ASSERT_TRUE(def.field(field)) << table << "." << field;
        EXPECT_EQ(def.field(field)->size, size) << table << "." << field;
    }
    // Position matters as well as presence: ANAME1 and AAGE1 must be fields 15 and 16 of RMEETR.
    EXPECT_EQ(reports::reportTable("RMEETR").def.fields[15].name, "ANAME1");
    EXPECT_EQ(reports::reportTable("RMEETR").def.fields[16].name, "AAGE1");
    EXPECT_EQ(reports::reportTable("RPTRSDIN").def.fields[16].name, "ANAME(2)");
}

TEST_F(ReportsTest, FirstCheckCreatesEveryTableAndCompactsTheNewFile) {
    test::ScriptedUi ui;
    ReportDatabaseCheck outcome;
    auto db = check(outcome);
    ASSERT_TRUE(db);
    EXPECT_TRUE(ui.showed("Checking Report tables..."));
    EXPECT_TRUE(ui.messages().empty());
    // Every catalogue table is created, in catalogue order.
    EXPECT_EQ(outcome.createdTables, catalogueNames());
    EXPECT_TRUE(outcome.compacted);
    EXPECT_EQ(db->path(), paths::programHome() / "Reports" / "RODazovor.MDB");
    EXPECT_FALSE(std::filesystem::exists(paths::programHome() / "Reports" / "TFNEWRPT.MDB"));
    for (const auto& name : catalogueNames()) EXPECT_TRUE(db->tableExists(name)) << name;
    EXPECT_TRUE(db->indexExists("RMEETI", "SPLIT"));
    EXPECT_TRUE(db->indexExists("RPTMULTIRECS", "Records"));
    // IMPRULES comes back already filled with 12 rules.
    EXPECT_EQ(db->scalarInt("SELECT count(*) FROM IMPRULES"), 12);
    EXPECT_EQ(column(*db, "SELECT \"DESC\" FROM IMPRULES WHERE REASON = 'T'"),
              std::vector<std::string>{"Team not on file"});

    // The next start finds everything in place.
    db.reset();
    ReportDatabaseCheck second;
    ASSERT_TRUE(check(second));
    EXPECT_TRUE(second.createdTables.empty());
    EXPECT_FALSE(second.compacted);
}

TEST_F(ReportsTest, AMissingTableIsAddedAloneWithoutCompaction) {
    {
        test::ScriptedUi quiet;
        auto db = reports::CheckReportTables();
        ASSERT_TRUE(db);
        db->exec("DROP TABLE RSPLITS");
        // A row written here shows that the existing file is kept rather than built anew.
        db->exec("INSERT INTO RATHINFO (NAME) VALUES ('Kept')");
    }
    test::ScriptedUi ui;
    ReportDatabaseCheck outcome;
    auto db = check(outcome);
    ASSERT_TRUE(db);
    EXPECT_EQ(outcome.createdTables, std::vector<std::string>{"RSPLITS"});
    // Unlike a full first build, adding a single table leaves the file uncompacted.
    EXPECT_FALSE(outcome.compacted);
    EXPECT_EQ(column(*db, "SELECT NAME FROM RATHINFO"), std::vector<std::string>{"Kept"});
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ReportsTest, AnUnusableFileIsBuiltAgain) {
    const auto file = reports::reportDatabasePath();
    std::filesystem::create_directories(file.parent_path());
    {
        test::writeFile(file, std::string(8192, '\x5a'));  // not a database at all
        test::ScriptedUi ui;
        ReportDatabaseCheck outcome;
        ASSERT_TRUE(check(outcome));
        // A file that is not a database leads to a full build of all 26 tables, with no message.
        EXPECT_EQ(outcome.createdTables.size(), 26u);
        EXPECT_TRUE(ui.messages().empty());
    }
    {
        // Held by another copy of the program.
        auto holder = Database::open(file, "", OpenMode::Exclusive);
        test::ScriptedUi ui;
        ReportDatabaseCheck outcome;
        auto db = check(outcome);
        ASSERT_TRUE(db);
        // Even while another handle holds the file exclusively, the check returns a database with
        // all 26 tables and no message. The insert below shows that database takes writes.
        EXPECT_EQ(outcome.createdTables.size(), 26u);
        EXPECT_TRUE(ui.messages().empty());
        db->exec("INSERT INTO CODE (Abbr, \"Desc\", Type) VALUES ('X', 'Usable', 0)");
    }
}

TEST_F(ReportsTest, TableFailuresAndAMissingRulesFileAreToldAndTheCheckGoesOn) {
    // A file whose name space already holds the splits table's index, and no rules file.
    const auto file = reports::reportDatabasePath();
    std::filesystem::create_directories(file.parent_path());
    {
        auto db = Database::create(file);
        db.exec("CREATE TABLE Other (x INTEGER)");
        // The index name that RSPLITS needs for SPLITID is already taken on another table, so
        // creating the splits table fails.
        db.exec("CREATE INDEX " + quoteName(physicalIndexName("RSPLITS", "SPLITID")) + " ON Other (x)");
    }
    // Pointing STRIDEKEEPER_DATA at an empty folder leaves no rules file to find.
    const auto data = home / "data";
    std::filesystem::create_directories(data);
    setenv("STRIDEKEEPER_DATA", data.c_str(), 1);

    test::ScriptedUi ui;
    ReportDatabaseCheck outcome;
    auto db = check(outcome);
    // Unset right after the check so nothing later sees the empty data folder.
    unsetenv("STRIDEKEEPER_DATA");
    ASSERT_TRUE(db);
    const auto messages = ui.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Required skimprul.txt file not found.");
    EXPECT_TRUE(messages[1].starts_with("Problem Creating the Report Splits Table\r\n")) << messages[1];
    EXPECT_FALSE(db->tableExists("RSPLITS"));
    EXPECT_TRUE(db->tableExists("IMPRULES"));
    // The tables after the failed one are created all the same.
    EXPECT_EQ(outcome.createdTables.size(), 25u);
    EXPECT_FALSE(outcome.compacted);
    EXPECT_TRUE(db->tableExists("CODE"));
}

TEST_F(ReportsTest, AFolderThatCannotBeMadeFailsTheCheck) {
    std::filesystem::create_directories(paths::programHome());
    // A plain file sits where the report folder must go, so the folder cannot be created.
    test::writeFile(reports::reportFolder(), "a file where the folder should be");
    test::ScriptedUi ui;
    EXPECT_FALSE(reports::CheckReportTables());
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Error checking Report Tables"});
    // The session cannot open a report database either.
    EXPECT_FALSE(session().openReportDb());
}

TEST_F(ReportsTest, StartUpChecksTheReportTablesAndRepairResetsThem) {
    test::ScriptedUi ui;
    runSetUpChecks();
    EXPECT_TRUE(ui.showed("Checking Report tables..."));
    ASSERT_TRUE(session().hasReportDb());
    reportDb().exec("INSERT INTO RATHINFO (NAME) VALUES ('Old')");

    teamDb();
    const auto oldFile = reports::reportFolder() / "SKReports.MDB";
    // An old report file is put in the folder so the repair can be seen removing it.
    test::writeFile(oldFile, "from an older release");
    // The callable answers 2^40 for any path it is given.
    ASSERT_TRUE(RepairDB(true, [](const std::filesystem::path&) { return std::uintmax_t{1} << 40; }));
    EXPECT_FALSE(std::filesystem::exists(oldFile));
    ASSERT_TRUE(session().hasReportDb());
    // The row written before the repair is still there afterwards.
    EXPECT_EQ(column(session().reportDb(), "SELECT NAME FROM RATHINFO"), std::vector<std::string>{"Old"});
}

TEST_F(ReportsTest, LeavingEmptiesTheBigScratchTables) {
    Database& db = reportDb();
    // Puts one row into each of five scratch tables and into CODE.
    for (auto table : {"RATHINFO", "RMEETI", "RMEETR", "RELIGIBL", "RSPREAD", "CODE"})
        db.exec("INSERT INTO " + quoteName(table) + " DEFAULT VALUES");
    reports::EmptyScratchTablesAtExit(db);
    for (auto table : {"RATHINFO", "RMEETI", "RMEETR", "RELIGIBL", "RSPREAD"})
        EXPECT_EQ(db.scalarInt("SELECT count(*) FROM " + quoteName(table)), 0) << table;
    // CODE is not a scratch table, so its row stays.
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM CODE"), 1);
}

}  // namespace
}  // namespace sk
