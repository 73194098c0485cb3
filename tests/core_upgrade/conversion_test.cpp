#include <gtest/gtest.h>

#include <zip.h>

#include "core/app/paths.h"
#include "core/schema/conversion_ladder.h"
#include "core/schema/convert_database.h"
#include "core/schema/layout_version.h"
#include "core/schema/team_tables.h"
#include "support/old_layout.h"
#include "upgrade_fixture.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

class ConversionTest : public test::UpgradeTest {
protected:
    ConversionTest() {
        fs::create_directories(old.parent_path());
        test::writeOldLayoutDatabase(old, session().password());
    }

    fs::path old = home / "old" / "club.mdb";
    fs::path converted = paths::dataFolder() / "club.mdb";
    fs::path archive = paths::dataFolder() / "club_old.zip";
};

// The declared type of each field, as the storage layer writes it.
std::string declaredType(Database& db, const std::string& table, const std::string& field) {
    auto st = db.query("SELECT type FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE", table, field);
    return st.step() ? st.text(0) : "<missing>";
}

std::int64_t archivedSize(const fs::path& zip, const std::string& member) {
    int error = 0;
    zip_t* archive = zip_open(zip.c_str(), ZIP_RDONLY, &error);
    if (!archive) return -1;
    zip_stat_t stat;
    const bool found = zip_stat(archive, member.c_str(), 0, &stat) == 0;
    zip_close(archive);
    return found ? static_cast<std::int64_t>(stat.size) : -1;
}

TEST_F(ConversionTest, AnOldDatabaseEndsAtTheCurrentLayout) {
    const std::string original = test::readFile(old);
    ui.answer("Were the RUNNING events for the above meet in Meters ?", Answer::Yes);

    ASSERT_EQ(ConvertDatabase(old), converted);
    EXPECT_TRUE(ui.scriptDone());
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{
                                 "Error found in events for Meet: Winter Classic\r\n"
                                 "Were the RUNNING events for the above meet in Meters ?",
                                 "club has been converted to the STRIDEKEEPER 4.1 format"}));
    EXPECT_TRUE(ui.showed("Done"));
    EXPECT_EQ(test::readFile(old), original);
    EXPECT_EQ(archivedSize(archive, "club.mdb"), static_cast<std::int64_t>(original.size()));
    EXPECT_FALSE(fs::exists(converted.string() + ".converting"));

    ui.clear();
    ASSERT_TRUE(openDatabase(converted));
    EXPECT_TRUE(ui.messages().empty());
    Database& db = session().db();
    EXPECT_TRUE(db.hasPassword());
    EXPECT_EQ(ReadLayoutVersion(db), "4.1Ce");

    for (const auto& table : schema::teamTables()) {
        ASSERT_TRUE(db.tableExists(table.def.name)) << table.def.name;
        for (const auto& field : table.def.fields) {
            EXPECT_EQ(declaredType(db, table.def.name, field.name), sqlType(field.type))
                << table.def.name << "." << field.name;
            if (field.type == FieldType::Text) {
                EXPECT_EQ(db.textFieldSize(table.def.name, field.name), field.size) << table.def.name << "." << field.name;
            }
        }
        for (const auto& index : table.def.indexes)
            if (!(index.primary && table.def.field(index.fields[0])->type == FieldType::AutoNumber)) {
                EXPECT_TRUE(db.indexExists(table.def.name, index.name)) << table.def.name << "." << index.name;
            }
    }
    for (const char* field : {"UseProvince", "CusPrompt7", "CusPrompt8", "ShowAverageKilo"})
        EXPECT_TRUE(db.hasField("OPTIONS", field)) << field;
    for (const char* field : {"CusValue4", "CusValue8"}) EXPECT_TRUE(db.hasField("ATHINFO", field)) << field;
    EXPECT_EQ(db.indexes("AAU"), (std::vector<std::string>{"Bracket", "Hi_Age", "Open", "ZID"}));

    // The data changes of each layout step since "2.0Ab".
    EXPECT_EQ(db.scalarInt("SELECT BackupCheck + 100 * UpdateCheck FROM OPTIONS"), 707);
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM RECORDS WHERE EVENT = 3 AND DISTANCE = 10 AND MARK_YM = 'E'"), 1);
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM RESULT WHERE RESULT = 2 AND MARK_YD = 'M' AND SORT_ID = 1210"), 1);
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM RESULT WHERE RESULT = 1 AND EV_SPEC = 'Trials'"), 1);
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM MTEVENT WHERE MEET = 2 AND EVENT_YM = 'M'"), 1);
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM RESULT WHERE MEET = 2 AND MARK_YD = 'M'"), 1);
    EXPECT_EQ(db.scalarInt("SELECT AthsInRelay FROM MTEVENT WHERE I_R = 'R'"), 4);
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM ATHLETE WHERE ID_NO = 'A123456789'"), 1);
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM CUSTOMLAYOUTFIELDS WHERE FieldName IN ('ID_NO', 'REG2') AND Size = 15"), 2);
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM CUSTOMLAYOUTFIELDS WHERE FieldName = 'COMP_NO' AND Abbr = 'Comp #'"), 1);
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM CUSTOMLAYOUTFIELDS WHERE FieldName = 'EVEP2' AND "
                           "Description = 'Secondary Work Phone' AND Abbr = 'Sec Work Phone'"),
              1);
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM ATHINFO WHERE EMail = 'tom.hill@riverside-runners.org'"), 1);
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM COACHES WHERE cLastName = 'Smith' AND cFirstName = 'John' AND Head = 1 "
                           "AND Export = 1"),
              1);
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM RESULT R JOIN MTEVENT E ON E.MTEVENT = R.MTEVENT JOIN ATHLETE A ON "
                           "A.Athlete = R.ATHLETE WHERE R.I_R = 'G' AND E.SEX = A.Sex"),
              2);
}

TEST_F(ConversionTest, AnExistingTargetIsReplacedOnlyWhenThePersonAgrees) {
    fs::create_directories(converted.parent_path());
    test::writeFile(converted, "keep me");
    ui.answer(" already exists.", Answer::No);
    EXPECT_EQ(ConvertDatabase(old), std::nullopt);
    EXPECT_EQ(ui.messages().front(),
              converted.string() + " already exists.\r\nDo you wish to overwrite it with this database ?");
    EXPECT_EQ(test::readFile(converted), "keep me");
    EXPECT_FALSE(fs::exists(archive));

    ui.answer(" already exists.", Answer::Yes).answerAll(Answer::No);
    ASSERT_EQ(ConvertDatabase(old), converted);
    EXPECT_TRUE(openDatabase(converted));
}

TEST_F(ConversionTest, AnExistingArchiveIsKeptUnlessThePersonAgrees) {
    fs::create_directories(archive.parent_path());
    test::writeFile(archive, "an older archive");
    ui.answer("You already have a backup of the older version of club", Answer::No).answerAll(Answer::No);
    ASSERT_EQ(ConvertDatabase(old), converted);
    EXPECT_EQ(test::readFile(archive), "an older archive");

    ui.answer("You already have a backup", Answer::Yes).answerAll(Answer::Yes);
    ASSERT_EQ(ConvertDatabase(old, home / "second.mdb"), home / "second.mdb");
    EXPECT_EQ(archivedSize(archive, "club.mdb"), static_cast<std::int64_t>(fs::file_size(old)));
}

TEST_F(ConversionTest, AFailedStepOfTheLadderLeavesTheDatabaseAtItsOldLayout) {
    auto db = Database::open(old, session().password());
    // A write the engine refuses in the middle of the ladder (the relay legs' units of 2.0Ac).
    db.exec("CREATE TRIGGER refuse_leg_units BEFORE UPDATE OF SORT_ID ON RESULT WHEN NEW.I_R = 'N' "
            "BEGIN SELECT RAISE(ABORT, 'the disk refused the write'); END");
    const std::string before = test::snapshot(db);
    ui.answer("Were the RUNNING events for the above meet in Meters ?", Answer::Yes);
    // Cancel is what went on without the step before; nothing but retrying or leaving is offered.
    ui.answer("the disk refused the write", Answer::Cancel);

    EXPECT_FALSE(RunConversionLadder(db));
    EXPECT_TRUE(ui.scriptDone());
    EXPECT_EQ(ui.shown().back().buttons, Buttons::RetryCancel);
    EXPECT_EQ(ReadLayoutVersion(db), "2.0Ab");
    EXPECT_EQ(test::snapshot(db), before);
}

TEST_F(ConversionTest, AStoppedConversionLeavesNoDatabaseBehind) {
    ui.cancelProgress();
    EXPECT_EQ(ConvertDatabase(old), std::nullopt);
    EXPECT_FALSE(fs::exists(converted));
    EXPECT_FALSE(fs::exists(converted.string() + ".converting"));
    EXPECT_TRUE(fs::exists(archive));  // the old database stays archived
}

TEST_F(ConversionTest, AFileThatIsNotATeamDatabaseIsRefused) {
    const auto other = home / "other.db";
    Database::create(other).exec("CREATE TABLE notes (body TEXT)");
    EXPECT_EQ(ConvertDatabase(other), std::nullopt);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Not a valid STRIDEKEEPER Database."});
    EXPECT_FALSE(fs::exists(paths::dataFolder() / "other.mdb"));
    EXPECT_FALSE(fs::exists(paths::dataFolder() / "other_old.zip"));
}

TEST_F(ConversionTest, TheOldDatabaseCannotBeOpenedBeforeItIsConverted) {
    const std::string original = test::readFile(old);
    EXPECT_FALSE(openDatabase(old));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"This database was written by an earlier release of "
                                                      "STRIDEKEEPER.\r\nConvert it to the STRIDEKEEPER 4.1 format "
                                                      "before opening it."});
    EXPECT_EQ(test::readFile(old), original);
}

}  // namespace
}  // namespace sk
