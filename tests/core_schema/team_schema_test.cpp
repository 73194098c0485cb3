/*
 * Tests the team database schema: the catalogue of team tables, what CreateNewDatabase puts in a
 * new file, and what CreateMissingTables adds on the first open. Most tests make a new database
 * through the fixture and may run CreateMissingTables. They then insert or query rows to check
 * starting data, defaults, field rules and unique indexes. Failures are seen through the DbError
 * kind a statement throws or through the messages a scripted UI collects. The STRIDEKEEPER_DATA
 * variable and a Codes.txt in the program home decide where the CODE rows come from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/app/error_report.h"
#include "core/schema/create_tables.h"
#include "core/schema/team_tables.h"
#include "schema_fixture.h"
#include "support/scripted_ui.h"

namespace sk {
namespace {

using test::SchemaTest;

// Uppercases and sorts the names, so table lists compare without regard to case or order.
std::vector<std::string> upper(std::vector<std::string> names) {
    for (auto& n : names) std::transform(n.begin(), n.end(), n.begin(), ::toupper);
    std::sort(names.begin(), names.end());
    return names;
}

// Returns the kind of DbError the action throws, or Other when it throws nothing, so a statement
// that succeeds never passes as Duplicate, Required or TooLong. Other exception types propagate.
DbErrorKind kindOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const DbError& e) {
        return e.kind();
    }
    return DbErrorKind::Other;
}

TEST(TeamCatalogue, EveryIndexNamesFieldsOfItsTable) {
    const auto& tables = schema::teamTables();
    EXPECT_EQ(tables.size(), 29u);
    std::set<std::string> names;
    // Every table name must be unique and made by a procedure under basSetup.Create. Every field
    // an index names must exist in that same table.
    for (const auto& table : tables) {
        EXPECT_TRUE(names.insert(table.def.name).second) << table.def.name;
        EXPECT_TRUE(table.procedure.starts_with("basSetup.Create")) << table.def.name;
        for (const auto& index : table.def.indexes)
            for (const auto& field : index.fields)
                EXPECT_NE(table.def.field(field), nullptr) << table.def.name << "." << index.name << ": " << field;
    }
}

TEST_F(SchemaTest, NewDatabaseHasTheStartingTablesUntilItsFirstOpen) {
    Database& db = newDatabase();
    EXPECT_EQ(upper(db.tables()),
              upper({"AGEGROUPS", "ATHINFO", "ATHLETE", "ATHRECR", "BRACKET", "CODE", "ENTRY", "ESPLITS", "JOURNAL",
                     "MEET", "MTEVENT", "MTEVENTE", "OPTIONS", "RECNAME", "RELAY", "RESULT", "SPLITS", "STDNAME", "TEAM",
                     "FAVORITES"}));
    // A new file carries a password before the open sequence runs.
    EXPECT_TRUE(db.hasPassword());

    test::ScriptedUi ui;
    ASSERT_TRUE(CreateMissingTables(db));
    // The nine tables a new file lacks are added, bringing the 20 starting tables up to the
    // catalogue's 29.
    EXPECT_EQ(db.tables().size(), 29u);
    // CODE already existed, so Codes.txt was not needed.
    EXPECT_TRUE(ui.messages().empty());
    // The counts cover tables the new file already had, such as CODE with its 13 rows, and tables
    // added by the call.
    for (const auto& [table, rows] : std::vector<std::pair<std::string, int>>{
             {"AGEGROUPS", 7}, {"BRACKET", 7}, {"CODE", 13}, {"ATHREG", 12}, {"TMREG", 12}, {"CUSTOMLAYOUTFIELDS", 64}})
        EXPECT_EQ(db.scalarInt("SELECT count(*) FROM " + quoteName(table)), rows) << table;
}

TEST_F(SchemaTest, StartingRowsHoldTheirValues) {
    Database& db = newDatabase();
    ASSERT_TRUE(CreateMissingTables(db));

    auto bracket = db.query("SELECT BRACK_NAME, ABBR, LOW_AGE, HIGH_AGE, LOW_YRDAT, HIGH_YRDAT FROM BRACKET WHERE BRACKET = 7");
    ASSERT_TRUE(bracket.step());
    // The texts are joined so that one comparison checks all of them.
    EXPECT_EQ(bracket.text(0) + bracket.text(1) + bracket.text(4) + bracket.text(5), "MastersMASDD");
    // Packs both ages into one number. With ages below 100, 1999 can only mean a low age of 19 and
    // a high age of 99.
    EXPECT_EQ(bracket.integer(2) * 100 + bracket.integer(3), 1999);

    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM AGEGROUPS WHERE Yes_Use = 1 AND Low_Age = 0 AND High_Age = 99"), 1);
    // SR is a code in two types, so it appears twice.
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM CODE WHERE Abbr = 'SR'"), 2);

    for (const auto& [field, description, abbr] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"LAST", "Athlete Last Name", "Last"},
             {"ID_NO", "Athlete ID #1", "ID #1"},
             {"DAYP1", "Primary Home Phone", "Pri Home Phone"},
             {"MEDCONDITION", "Medical Condition", "Med Cond"},
             {"NAME", "Athlete Name", "Name"},
             {"COMP_NO", "Athlete Comp #", "Comp #"}}) {
        auto row = db.query("SELECT Description, Abbr FROM CUSTOMLAYOUTFIELDS WHERE FieldName = ?", field);
        ASSERT_TRUE(row.step()) << field;
        EXPECT_EQ(row.text(0), description);
        EXPECT_EQ(row.text(1), abbr);
    }
    auto first = db.query("SELECT FieldName FROM CUSTOMLAYOUTFIELDS ORDER BY rowid");
    ASSERT_TRUE(first.step());
    EXPECT_EQ(first.text(0), "TEAM");
}

TEST_F(SchemaTest, UniqueIndexesRefuseDuplicates) {
    // Runs on the tables of a new file without CreateMissingTables, so these indexes exist from
    // creation.
    Database& db = newDatabase();
    struct Case {
        const char* what;
        const char* first;
        const char* second;
        bool refused;
    };
    const Case cases[] = {
        {"entry of the same athlete, meet, meet event and I_R",
         "INSERT INTO ENTRY (Athlete, Meet, MtEvent, I_R) VALUES (1, 2, 3, 'I')",
         "INSERT INTO ENTRY (Athlete, Meet, MtEvent, I_R) VALUES (1, 2, 3, 'i')", true},
        {"entry in another meet event", "INSERT INTO ENTRY (Athlete, Meet, MtEvent, I_R) VALUES (4, 2, 3, 'I')",
         "INSERT INTO ENTRY (Athlete, Meet, MtEvent, I_R) VALUES (4, 2, 5, 'I')", false},
        {"result of the same athlete, meet, I_R, meet event and round",
         "INSERT INTO RESULT (ATHLETE, MEET, I_R, MTEVENT, F_P) VALUES (1, 2, 'I', 3, 'F')",
         "INSERT INTO RESULT (ATHLETE, MEET, I_R, MTEVENT, F_P) VALUES (1, 2, 'I', 3, 'F')", true},
        {"result of another round", "INSERT INTO RESULT (ATHLETE, MEET, I_R, MTEVENT, F_P) VALUES (5, 2, 'I', 3, 'F')",
         "INSERT INTO RESULT (ATHLETE, MEET, I_R, MTEVENT, F_P) VALUES (5, 2, 'I', 3, 'P')", false},
        {"meet of the same name and start", "INSERT INTO MEET (MNAME, START) VALUES ('County Relays', '2024-05-04')",
         "INSERT INTO MEET (MNAME, START) VALUES ('county relays', '2024-05-04')", true},
        {"meet of the same name on another day", "INSERT INTO MEET (MNAME, START) VALUES ('Invitational', '2024-05-04')",
         "INSERT INTO MEET (MNAME, START) VALUES ('Invitational', '2025-05-03')", false},
        {"code used again in its type", "INSERT INTO CODE (Abbr, \"Desc\", Type) VALUES ('XX', 'One', 2)",
         "INSERT INTO CODE (Abbr, \"Desc\", Type) VALUES ('XX', 'Two', 2)", true},
        {"code used in another type (SR is a school year and a meet type)",
         "INSERT INTO CODE (Abbr, \"Desc\", Type) VALUES ('YY', 'One', 2)",
         "INSERT INTO CODE (Abbr, \"Desc\", Type) VALUES ('YY', 'Two', 3)", false},
        {"meet event number used again in a meet", "INSERT INTO MTEVENTE (MEET, MTEV, MTEVX) VALUES (1, 7, 'A')",
         "INSERT INTO MTEVENTE (MEET, MTEV, MTEVX) VALUES (1, 7, 'A')", true},
    };
    for (const auto& c : cases) {
        db.exec(c.first);
        // A refused second insert must throw a Duplicate DbError, and an accepted one must not
        // throw at all.
        if (c.refused) EXPECT_EQ(kindOf([&] { db.exec(c.second); }), DbErrorKind::Duplicate) << c.what;
        else EXPECT_NO_THROW(db.exec(c.second)) << c.what;
    }
}

TEST_F(SchemaTest, NewRowsFollowTheFieldRuleAndDefaults) {
    Database& db = newDatabase();
    ASSERT_TRUE(CreateMissingTables(db));
    // Byte and Integer fields start at 0, Long fields hold nothing, texts may be empty.
    db.exec("INSERT INTO RESULT (ATHLETE, WIND) VALUES (1, '')");
    // Only ATHLETE and WIND are given, so the other columns show their defaults, and the empty
    // WIND text is accepted.
    auto result = db.query("SELECT NT, EVENT, POINTS, SCORE, SORT_ID, WIND FROM RESULT");
    ASSERT_TRUE(result.step());
    EXPECT_EQ(result.optInt(0), 0);
    EXPECT_EQ(result.optInt(1), 0);
    EXPECT_EQ(result.optInt(2), 0);
    EXPECT_EQ(result.optInt(3), std::nullopt);
    EXPECT_EQ(result.optInt(4), std::nullopt);
    EXPECT_EQ(result.optText(5), "");

    db.exec("INSERT INTO MEET (MNAME) VALUES ('Dual')");
    db.exec("INSERT INTO COACHES (CName) VALUES ('Pat Lee')");
    db.exec("INSERT INTO MTEVENTE (MEET, MTEV) VALUES (1, 1)");
    db.exec("INSERT INTO OPTIONS (State) VALUES ('')");
    auto meet = db.query("SELECT OUT_DOOR FROM MEET");
    meet.step();
    EXPECT_EQ(meet.text(0), "O");
    EXPECT_EQ(db.scalarInt("SELECT Export FROM COACHES"), 1);
    // Packs two defaults into one number. With both fields single digits not below 0, 1 means
    // BETTERTHAN is 1 and FEE is 0.
    EXPECT_EQ(db.scalarInt("SELECT BETTERTHAN + 10 * FEE FROM MTEVENTE"), 1);
    // The OPTIONS row sets only State, so every other field read here shows its default, with
    // FATOver400 having none.
    auto options = db.query("SELECT FavSex, NumCopies, DashDistance, NoAge, BackupCheck, FATUnder200, FATOver400, "
                            "PhonePrompt3, ShowMI, ShowFirstFirst, Place10 FROM OPTIONS");
    ASSERT_TRUE(options.step());
    EXPECT_EQ(options.int64(0), 1);
    EXPECT_EQ(options.int64(1), 1);
    EXPECT_EQ(options.int64(2), 400);
    EXPECT_EQ(options.int64(3), 2);
    EXPECT_EQ(options.int64(4), 7);
    EXPECT_EQ(options.int64(5), 24);
    EXPECT_TRUE(options.isNull(6));
    EXPECT_EQ(options.text(7), "FAX");
    EXPECT_EQ(options.int64(8), 1);
    EXPECT_EQ(options.int64(9), 0);
    EXPECT_EQ(options.int64(10), 0);

    // The splits and age-group tables keep the engine's plain rules: no empty texts, no defaults.
    EXPECT_EQ(kindOf([&] { db.exec("INSERT INTO ESPLITS (SplitID, SplitIndex, RelayLeg) VALUES (1, 1, '')"); }),
              DbErrorKind::Required);
    // Low_Age has no default in this table, so it stays null when not given.
    db.exec("INSERT INTO AGEGROUPS (Yes_Use) VALUES (0)");
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM AGEGROUPS WHERE Low_Age IS NULL"), 1);
    // Sizes are enforced, not cut.
    EXPECT_EQ(kindOf([&] { db.exec("INSERT INTO TEAM (TCode) VALUES ('TOOLONG')"); }), DbErrorKind::TooLong);
}

TEST_F(SchemaTest, MissingTablesAreCreatedWithTheirRows) {
    Database& db = newDatabase();
    // Drops CODE and one index from the starting tables, so CreateMissingTables has both to
    // recreate.
    db.exec("DROP TABLE CODE");
    db.dropIndex("MTEVENTE", "MtEv");

    {
        // Without Codes.txt the table gets the two "HS" rows.
        setenv("STRIDEKEEPER_DATA", (home / "no-data").c_str(), 1);
        test::ScriptedUi ui;
        // The shared data folder points at a folder that doesn't exist, so no shipped Codes.txt is
        // found.
        ASSERT_TRUE(CreateMissingTables(db));
        unsetenv("STRIDEKEEPER_DATA");
        EXPECT_EQ(ui.messages(), std::vector<std::string>{"Required Codes.txt file not found."});
        auto codes = db.query("SELECT Abbr, \"Desc\", Type FROM CODE ORDER BY Type");
        std::vector<std::string> rows;
        while (codes.step()) rows.push_back(codes.text(0) + " " + codes.text(1) + " " + codes.text(2));
        // When Codes.txt is missing, the fallback is one HS row for type 0 and one for type 3.
        EXPECT_EQ(rows, (std::vector<std::string>{"HS High School 0", "HS High School 3"}));
        // The dropped index is recreated as well.
        EXPECT_TRUE(db.indexExists("MTEVENTE", "MtEv"));
    }

    // The program home's own Codes.txt comes before the shipped one; lines the table refuses are
    // left out.
    db.exec("DROP TABLE CODE");
    // T1 is given twice in type 0. The quoted T2 line keeps the comma inside its description. The
    // bad line and the type 9 line are expected to be refused.
    test::writeFile(home / "home" / "Codes.txt",
                    "T1,Track Club,0\n\"T2\",\"North, South\",5\nT1,Twice,0\nbad line\nT3,Bad type,9\n");
    test::ScriptedUi ui;
    ASSERT_TRUE(CreateMissingTables(db));
    // Refused lines are dropped without any message.
    EXPECT_TRUE(ui.messages().empty());
    auto codes = db.query("SELECT Abbr, \"Desc\", Type FROM CODE ORDER BY Abbr");
    std::vector<std::string> rows;
    while (codes.step()) rows.push_back(codes.text(0) + "|" + codes.text(1) + "|" + codes.text(2));
    EXPECT_EQ(rows, (std::vector<std::string>{"T1|Track Club|0", "T2|North, South|5"}));
}

TEST_F(SchemaTest, ShippedCodesFileMatchesTheBuiltInCodes) {
    Database& db = newDatabase();
    // Reads all CODE rows in a fixed order, so two loads can be compared row for row.
    auto read = [&] {
        std::vector<std::string> rows;
        auto st = db.query("SELECT Abbr, \"Desc\", Type FROM CODE ORDER BY Type, Abbr");
        while (st.step()) rows.push_back(st.text(0) + "|" + st.text(1) + "|" + st.text(2));
        return rows;
    };
    // builtIn holds the rows the new file was created with. After CODE is dropped,
    // CreateMissingTables reloads it from the shared Codes.txt, and the two sets must match.
    const auto builtIn = read();
    db.exec("DROP TABLE CODE");
    ASSERT_TRUE(CreateMissingTables(db));
    EXPECT_EQ(read(), builtIn);
}

TEST_F(SchemaTest, FailedCreationIsReportedUnderItsTablesProcedureAndStopsTheCheck) {
    const struct {
        const char* table;
        const char* source;    // the procedure the failure is reported under
        const char* created;   // a missing table the check creates before
        const char* notYet;    // and one it no longer reaches
    } cases[] = {
        {"COACHES", "Error Source: basSetup.CreateCoachesTable\r\n", "ATHREG", "RECORDS"},
        {"TEAM", "Error Source: basSetup.CreateTeamTable\r\n", "RECORDS", "TMREG"},
    };
    for (const auto& c : cases) {
        // Closing the session and removing the file gives each case a fresh new database.
        session().reset();
        std::filesystem::remove(file);
        Database& db = newDatabase();
        // A view standing where a table belongs makes its creation fail.
        db.exec(std::string("DROP TABLE IF EXISTS ") + c.table);
        // A view under the table's name makes that table's creation fail.
        db.exec(std::string("CREATE VIEW ") + c.table + " AS SELECT 1 AS x");
        test::ScriptedUi ui;
        // Answering Abort to the error report stops the check there.
        ui.answerAll(Answer::Abort);
        EXPECT_FALSE(CreateMissingTables(db));
        ASSERT_EQ(ui.messages().size(), 2u) << c.table;
        // The first message is the error report naming the failing table's procedure. The second
        // says the database was not made.
        EXPECT_NE(ui.messages().front().find(c.source), std::string::npos) << ui.messages().front();
        EXPECT_EQ(ui.messages().back(), "Didn't create Database");
        // Tables that come before the failing one in creation order exist, and the check never
        // reaches the later ones.
        EXPECT_TRUE(db.tableExists(c.created)) << c.table;
        EXPECT_FALSE(db.tableExists(c.notYet)) << c.table;
    }
}

TEST_F(SchemaTest, NewDatabaseCarriesThePassword) {
    newDatabase();
    EXPECT_TRUE(session().hasDatabase());
    EXPECT_EQ(session().path(), file);
    // Closes the session's connection before the file is opened directly.
    session().reset();
    // A wrong password is refused with a DbError, while the database's own password opens it.
    EXPECT_THROW(Database::open(file, "wrong"), DbError);
    EXPECT_NO_THROW(Database::open(file, "8qW-zor"));
}

}  // namespace
}  // namespace sk
