#include <gtest/gtest.h>

#include "core/schema/coach_names.h"
#include "core/schema/layout_version.h"
#include "core/schema/standard_list_table.h"
#include "core/schema/structure_update.h"
#include "upgrade_fixture.h"

namespace sk {
namespace {

using test::UpgradeTest;

// Coaches with one name field, a goal meet whose goal event serves both sexes, and a standard
// list without its indexes: what the update has work to do on.
void addOldStyleRows(Database& db) {
    db.exec("INSERT INTO TEAM (Team, TCode, TName) VALUES (1, 'RUN', 'Riverside Runners'), (2, 'OAK', 'Oakdale')");
    db.exec("INSERT INTO ATHLETE (Athlete, Team, Last, First, Sex) VALUES (1, 1, 'Hill', 'Tom', 'M'), "
            "(2, 1, 'Ward', 'Ann', 'F'), (3, 1, 'Doe', 'Sam', '')");
    db.exec("INSERT INTO COACHES (Coaches, Team, CName, CTitle, FemaleOnly) VALUES "
            "(1, 1, 'Smith, John', 'Head Coach', 0), (2, 1, 'Mary Ann Lee', 'Assistant', 0), "
            "(3, 2, 'Olga Petrova', 'women''s head', 1)");
    db.exec("INSERT INTO COACHES (Coaches, Team, CName, cLastName, cFirstName) VALUES "
            "(4, 2, 'Already Split', 'Split', 'Already')");
    db.exec("INSERT INTO MEET (MEET, MNAME, START, OUT_DOOR) VALUES (1, 'Goals - Outdoors', '1950-01-01', 'O')");
    db.exec("INSERT INTO MTEVENT (MTEVENT, MEET, MTEV, MTEVX, DISTANCE, EVENT, SEX, I_R, EVENT_YM) VALUES "
            "(1, 1, 1, '', 100, 1, '', 'I', 'M'), (2, 1, 2, '', 400, 1, 'F', 'I', 'M'), (3, 1, 3, '', 400, 1, '', 'I', 'M')");
    db.exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, SCORE, F_P, DISTANCE, EVENT, MTEVENT) VALUES "
            "(1, 1, 'G', 1250, 'F', 100, 1, 1), (1, 2, 'G', 1400, 'F', 100, 1, 1), (1, 3, 'G', 1500, 'F', 100, 1, 1), "
            "(1, 2, 'G', 6100, 'F', 400, 1, 3)");
    db.exec("INSERT INTO STDNAME (StdFile, Descript) VALUES ('AAU', 'Junior Olympics')");
    auto standards = schema::standardListTable("AAU");
    standards.indexes.resize(1);
    db.createTable(standards);
}

TEST(CoachNames, SplitRule) {
    struct Case {
        const char* full;
        const char* last;
        const char* first;
    };
    const Case cases[] = {
        {"Smith, John", "Smith", "John"},
        {"  John   Smith ", "Smith", "John"},
        {"Mary Ann Lee", "Lee", "Mary Ann"},
        {"Cher", "Cher", ""},
        {"van der Berg, Anna-Lena", "van der Berg", "Anna-Lena"},
        {"Bartholomew Fitzgerald-Montgomery", "Fitzgerald-Montgomer", "Bartholomew"},
        {"Zoë Ångström-Øvergaard-Lund", "Ångström-Øvergaard-L", "Zoë"},
    };
    for (const auto& c : cases) {
        const auto name = schema::SplitCoachName(c.full);
        EXPECT_EQ(name.last, c.last) << c.full;
        EXPECT_EQ(name.first, c.first) << c.full;
    }
}

TEST_F(UpgradeTest, StructureUpdateFillsInWhatOlderLayoutsLeftEmpty) {
    Database& db = openedDatabase();
    addOldStyleRows(db);
    ASSERT_TRUE(RunStructureUpdate(db));

    auto coaches = db.query("SELECT cLastName, cFirstName, Head, PrimaryMale, PrimaryFemale FROM COACHES ORDER BY Coaches");
    const std::vector<std::tuple<std::string, std::string, bool, bool, bool>> expected = {
        {"Smith", "John", true, true, true},
        {"Lee", "Mary Ann", false, false, false},
        {"Petrova", "Olga", true, false, true},
        {"Split", "Already", false, false, false},
    };
    for (const auto& [last, first, head, men, women] : expected) {
        ASSERT_TRUE(coaches.step());
        EXPECT_EQ(coaches.text(0), last);
        EXPECT_EQ(coaches.text(1), first);
        EXPECT_EQ(coaches.boolean(2), head) << last;
        EXPECT_EQ(coaches.boolean(3), men) << last;
        EXPECT_EQ(coaches.boolean(4), women) << last;
    }

    // Each goal sits on the event of its athlete's sex; the shared 400 went to the existing women's
    // event, and the shared 100 stays for the athlete without a sex.
    auto goals = db.query("SELECT R.ATHLETE, E.DISTANCE, COALESCE(E.SEX, '') FROM RESULT R "
                          "JOIN MTEVENT E ON E.MTEVENT = R.MTEVENT ORDER BY R.ATHLETE, E.DISTANCE");
    const std::vector<std::tuple<int, int, std::string>> goalEvents = {
        {1, 100, "M"}, {2, 100, "F"}, {2, 400, "F"}, {3, 100, ""}};
    for (const auto& [athlete, distance, sex] : goalEvents) {
        ASSERT_TRUE(goals.step());
        EXPECT_EQ(goals.integer(0), athlete);
        EXPECT_EQ(goals.integer(1), distance);
        EXPECT_EQ(goals.text(2), sex) << athlete;
    }
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM MTEVENT WHERE MEET = 1 AND DISTANCE = 400"), 2);  // F, and M added
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM MTEVENT WHERE MEET = 1 AND DISTANCE = 400 AND SEX = ''"), 0);
    EXPECT_EQ(db.scalarInt("SELECT max(MTEV) FROM MTEVENT WHERE MEET = 1"), 6);

    EXPECT_EQ(db.indexes("AAU"), (std::vector<std::string>{"Bracket", "Hi_Age", "Open", "ZID"}));
    EXPECT_EQ(ReadLayoutVersion(db), "4.1Ce");
    for (const char* field : {"RegDate", "Reg3", "CUSVALUE4", "CUSVALUE8"})
        EXPECT_EQ(db.scalarInt("SELECT count(*) FROM CUSTOMLAYOUTFIELDS WHERE FieldName = ?", field), 1) << field;
    for (const char* field : {"UseProvince", "CusPrompt7", "CusPrompt8", "ShowAverageKilo"})
        EXPECT_TRUE(db.hasField("OPTIONS", field)) << field;
    EXPECT_TRUE(db.hasField("ATHINFO", "CusValue8"));
}

TEST_F(UpgradeTest, StructureUpdateRunTwiceChangesNothingTheSecondTime) {
    Database& db = openedDatabase();
    addOldStyleRows(db);
    ASSERT_TRUE(RunStructureUpdate(db));
    const auto once = test::snapshot(db);
    ASSERT_TRUE(RunStructureUpdate(db));
    EXPECT_EQ(test::snapshot(db), once);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(UpgradeTest, CoachesGetTheExportFlagOnce) {
    Database& db = openedDatabase();
    // A table of an older layout, before coaches could be left out of exports.
    db.exec("DROP TABLE COACHES");
    db.exec("CREATE TABLE COACHES (Coaches INTEGER PRIMARY KEY, Team INTEGER, CName TEXT, CTitle TEXT)");
    db.exec("INSERT INTO COACHES (Team, CName) VALUES (1, 'Smith, John'), (1, 'Lee, Mary')");
    ASSERT_TRUE(RunStructureUpdate(db));
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM COACHES WHERE Export = 1"), 2);

    db.exec("UPDATE COACHES SET Export = 0 WHERE CName = 'Lee, Mary'");
    db.exec("INSERT INTO COACHES (Team, CName) VALUES (1, 'New Coach')");
    ASSERT_TRUE(RunStructureUpdate(db));
    EXPECT_EQ(db.scalarInt("SELECT Export FROM COACHES WHERE CName = 'Lee, Mary'"), 0);
    EXPECT_EQ(db.scalarInt("SELECT Export FROM COACHES WHERE CName = 'New Coach'"), 1);
}

TEST_F(UpgradeTest, OpeningRunsTheUpdateAndRefusesAnOlderLayout) {
    {
        Database& db = openedDatabase();
        EXPECT_TRUE(db.hasField("OPTIONS", "ShowAverageKilo"));
        db.exec("UPDATE OPTIONS SET DbVersion = '2.0Dr'");
    }
    CloseCurrentDB();
    EXPECT_FALSE(openDatabase(file));
    EXPECT_EQ(ui.messages().back(),
              "This database was written by an earlier release of STRIDEKEEPER.\r\n"
              "Convert it to the STRIDEKEEPER 4.1 format before opening it.");
    EXPECT_FALSE(session().isOpen());
}

}  // namespace
}  // namespace sk
