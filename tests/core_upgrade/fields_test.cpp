#include <gtest/gtest.h>

#include "core/schema/add_field.h"
#include "core/schema/layout_version.h"
#include "upgrade_fixture.h"

namespace sk {
namespace {

using test::UpgradeTest;

TEST(LayoutVersion, OrderOfVersions) {
    struct Case {
        const char* current;
        const char* step;
        bool older;
    };
    const Case cases[] = {
        {"2.0Dd", "2.0Dh", true},  {"2.0Dr", "2.0Dh", false}, {"", "2.0Ab", false},    {"2.0Ab", "2.0Ab", false},
        {"1.2Dr", "2.0Ab", true},  {"4.1Ce", "2.0Dr", false}, {"2.0Ab", "2.0Ba", true}, {"2.0Ba", "2.0Ab", false},
        {"2.0Ac", "2.0Ab", false}, {"2.0D", "2.0Dd", false},  {"2.0", "2.0Ab", true},   {"2.0Dr", "4.1Ce", true},
    };
    for (const auto& c : cases) EXPECT_EQ(VersionOlder(c.current, c.step), c.older) << c.current << " < " << c.step;
}

TEST_F(UpgradeTest, AddFieldLeavesAFieldOfTheSameNameAlone) {
    Database& db = openedDatabase();
    const auto before = test::snapshot(db);
    EXPECT_TRUE(AddField(db, "TEAM", FieldType::Text, "tname", 12));
    EXPECT_TRUE(AddField(db, "MEET", FieldType::Integer, "Meet_Place_Men"));
    EXPECT_EQ(test::snapshot(db), before);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(UpgradeTest, AddFieldFillsExistingRowsWithATextDefaultOnly) {
    Database& db = openedDatabase();
    db.exec("INSERT INTO TEAM (TCode, TName) VALUES ('A', 'Alpha'), ('B', 'Beta')");

    ASSERT_TRUE(AddField(db, "TEAM", FieldType::Text, "Colours", 10, std::string("Blue")));
    ASSERT_TRUE(AddField(db, "TEAM", FieldType::Integer, "Founded", 0, std::string("1900")));
    auto rows = db.query("SELECT Colours, Founded FROM TEAM");
    int count = 0;
    for (; rows.step(); ++count) {
        EXPECT_EQ(rows.text(0), "Blue");
        EXPECT_TRUE(rows.isNull(1));
    }
    EXPECT_EQ(count, 2);
    // The new Text field has its size and takes the empty text.
    EXPECT_EQ(db.textFieldSize("TEAM", "Colours"), 10);
    db.exec("UPDATE TEAM SET Colours = ''");
    EXPECT_THROW(db.exec("UPDATE TEAM SET Colours = 'Blue and Gold'"), DbError);
}

TEST_F(UpgradeTest, AddFieldReportsAFieldItCannotAdd) {
    Database& db = openedDatabase();
    EXPECT_FALSE(AddField(db, "NOSUCHTABLE", FieldType::Boolean, "Flag"));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Problem adding Field: Flag to Table: NOSUCHTABLE"});
}

TEST_F(UpgradeTest, ResizeKeepsContentsPlaceAndIndexes) {
    Database& db = openedDatabase();
    db.exec("INSERT INTO ATHLETE (Team, Last, First, ID_NO) VALUES (1, 'Hill', 'Tom', 'ABC-123')");
    const auto fields = db.fields("ATHLETE");
    const auto indexes = db.indexes("ATHLETE");

    ASSERT_TRUE(ResizeField(db, "ATHLETE", "id_no", 30));
    EXPECT_EQ(db.textFieldSize("ATHLETE", "ID_NO"), 30);
    EXPECT_EQ(db.fields("ATHLETE"), fields);
    EXPECT_EQ(db.indexes("ATHLETE"), indexes);
    auto row = db.query("SELECT Athlete, Last, ID_NO FROM ATHLETE");
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.int64(0), 1);
    EXPECT_EQ(row.text(2), "ABC-123");
    db.exec("UPDATE ATHLETE SET ID_NO = ?", std::string(30, 'x'));
    EXPECT_THROW(db.exec("UPDATE ATHLETE SET ID_NO = ?", std::string(31, 'x')), DbError);
    // Other fields keep their checks.
    EXPECT_THROW(db.exec("UPDATE ATHLETE SET Last = ?", std::string(21, 'x')), DbError);
}

TEST_F(UpgradeTest, ResizeToTheSameSizeChangesNothing) {
    Database& db = openedDatabase();
    const auto before = test::snapshot(db);
    EXPECT_TRUE(ResizeField(db, "ATHINFO", "EMail", 50));
    EXPECT_EQ(test::snapshot(db), before);
}

TEST_F(UpgradeTest, ResizeThatWouldCutATextFailsAndKeepsTheTable) {
    Database& db = openedDatabase();
    db.exec("INSERT INTO TEAM (TCode, TName) VALUES ('A', 'Riverside Runners')");
    const auto before = test::snapshot(db);
    EXPECT_FALSE(ResizeField(db, "TEAM", "TName", 5));
    EXPECT_FALSE(ResizeField(db, "TEAM", "Team", 5));  // not a Text field
    EXPECT_EQ(test::snapshot(db), before);
}

}  // namespace
}  // namespace sk
