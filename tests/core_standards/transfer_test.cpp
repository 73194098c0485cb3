#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "core/app/open_database.h"
#include "core/app/session.h"
#include "core/backup/zip_archive.h"
#include "core/db/database.h"
#include "core/domain/record_entry.h"
#include "core/domain/record_lists.h"
#include "core/domain/standard_files.h"
#include "core/interchange/records_transfer.h"
#include "core/interchange/standards_transfer.h"
#include "support/fresh_session.h"
#include "support/scripted_ui.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

// A record as the list shows it: everything but the row number and the list.
auto shown(RecordRow r) {
    r.rowId = 0;
    r.record = 0;
    return std::tuple(r.loAge, r.hiAge, r.recText, r.outDoor, r.score, r.ageGroups, r.markYm, r.timing, r.distance,
                      r.event, r.sex, r.ir, r.recMonth, r.recDay, r.recYear, r.evSpec, r.bracket, r.affiliation,
                      r.relayNames, r.eventYm, r.division);
}
auto shown(const StandardRow& r) {
    return std::tuple(r.loAge, r.hiAge, r.score, r.distance, r.event, r.sex, r.ir, r.evSpec, r.english, r.bracket,
                      r.division);
}
template <typename Row>
auto allShown(const std::vector<Row>& rows) {
    std::vector<decltype(shown(rows.front()))> result;
    for (const auto& row : rows) result.push_back(shown(row));
    return result;
}

class TransferFilesTest : public test::FreshSession {
protected:
    TransferFilesTest() {
        EXPECT_TRUE(createDatabase(home / "team.mdb"));
        fs::create_directories(folder);
    }
    Database& db() { return session().db(); }

    std::int64_t leagueList(const std::string& outdoor = "O") {
        const auto list = SaveRecordList(db(), {0, "League", "A", outdoor, "L"});
        EXPECT_TRUE(list);
        const RecordRow rows[] = {
            {.record = *list, .loAge = 15, .hiAge = 16, .recText = "Al Ash", .score = 1093, .distance = 100,
             .event = 1, .sex = "M", .recMonth = "05", .recDay = "17", .recYear = "2025", .affiliation = "Westside"},
            {.record = *list, .loAge = 15, .hiAge = 16, .recText = "Bo Birch", .score = 5010, .timing = "H",
             .distance = 400, .event = 2, .sex = "F", .recYear = "1998"},
            {.record = *list, .loAge = 13, .hiAge = 14, .recText = "Cy Cole", .score = -15025, .markYm = "E",
             .distance = 0, .event = 13, .sex = "M", .recYear = "2024", .evSpec = "4kg"},
            {.record = *list, .loAge = 17, .hiAge = 18, .recText = "Westside A", .score = 4230, .distance = 400,
             .event = 19, .sex = "M", .ir = "R", .recYear = "2026", .relayNames = "Al Ash, Bo Bell, Cy Cole, Di Dunn"},
            {.record = *list, .loAge = 17, .hiAge = 18, .recText = "Eve Ely", .score = 27250, .distance = 15,
             .event = 3, .sex = "F", .recYear = "2019", .eventYm = "E"},
        };
        for (const auto& row : rows) EXPECT_EQ(SaveRecordEntry(db(), row), RecordSaved::Added) << row.recText;
        return *list;
    }

    fs::path folder = home / "out";
    test::ScriptedUi ui;
};

TEST_F(TransferFilesTest, RecordsExportThenImportGivesEqualRows) {
    const auto list = leagueList();
    const auto file = ExportRecords(db(), list, folder);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->filename(), "League_REC.tcl");
    EXPECT_TRUE(ui.showed("5 records exported."));

    ui.answer("You have changed the Record name from League to League2", Answer::No);
    ASSERT_EQ(ImportRecords(db(), *file, std::string("League2")), std::nullopt) << "the name change is declined";
    EXPECT_TRUE(ui.showed("User canceled import."));
    ui.answer("You have changed the Record name from League to League2", Answer::Yes);
    ASSERT_EQ(ImportRecords(db(), *file, std::string("League2")), 5);
    const auto copy = findRecordListByName(db(), "League2", "O");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->ageGroups, "A");
    EXPECT_EQ(allShown(LoadRecords(db(), copy->record)), allShown(LoadRecords(db(), list)));
}

TEST_F(TransferFilesTest, AnIndoorFileNameImportsAsTheIndoorList) {
    const auto file = ExportRecords(db(), leagueList(), folder);
    ASSERT_TRUE(file);
    const auto indoorFile = folder / "League-IN_REC.tcl";
    fs::rename(*file, indoorFile);
    ASSERT_EQ(ImportRecords(db(), indoorFile, std::nullopt), 5);
    const auto indoor = findRecordListByName(db(), "League", "I");
    ASSERT_TRUE(indoor);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM RECORDS WHERE RECORD = ? AND OUT_DOOR = 'I'", indoor->record), 5);
    EXPECT_EQ(recordsFileName("a-OUT_REC.TCL")->outdoor, "O");
    EXPECT_EQ(recordsFileName("Plain.tcl")->name, "Plain");
    EXPECT_FALSE(recordsFileName("League_REC.txt"));
}

TEST_F(TransferFilesTest, ReplacingAListIsAskedAndAFailureLeavesTheOldListWhole) {
    const auto list = leagueList();
    const auto file = ExportRecords(db(), list, folder);
    ASSERT_TRUE(file);
    EXPECT_EQ(SaveRecordEntry(db(), {.record = list, .loAge = 15, .hiAge = 16, .recText = "Zed", .score = 1300,
                                     .distance = 60, .event = 1, .sex = "F", .recYear = "2020"}),
              RecordSaved::Added);
    const auto before = allShown(LoadRecords(db(), list));

    ui.answer("League already exists.  Do you want to replace the existing Records for League with the records in this "
              "import file ?",
              Answer::No);
    EXPECT_FALSE(ImportRecords(db(), *file, std::nullopt));
    EXPECT_TRUE(ui.showed("User canceled import."));

    db().exec("CREATE TRIGGER refuse_holder BEFORE INSERT ON RECORDS WHEN NEW.RECTEXT = 'Cy Cole' "
              "BEGIN SELECT RAISE(ABORT, 'the disk refused the write'); END");
    ui.answer("already exists.  Do you want to replace", Answer::Yes);
    ui.answer("the disk refused the write", Answer::Cancel);
    EXPECT_FALSE(ImportRecords(db(), *file, std::nullopt));
    EXPECT_EQ(allShown(LoadRecords(db(), list)), before);

    db().exec("DROP TRIGGER refuse_holder");
    ui.answer("already exists.  Do you want to replace", Answer::Yes);
    EXPECT_EQ(ImportRecords(db(), *file, std::nullopt), 5);
    EXPECT_EQ(recordCount(db(), list), 5) << "the imported list replaced the old one";
    EXPECT_TRUE(ui.scriptDone());
}

TEST_F(TransferFilesTest, ImportRefusesFilesThatAreNoRecordsFiles) {
    const auto bad = folder / "Bad_REC.tcl";
    { std::ofstream(bad) << "not an interchange file\r\n"; }
    EXPECT_FALSE(ImportRecords(db(), bad, std::nullopt));
    EXPECT_FALSE(ImportRecords(db(), folder / "League_REC.csv", std::nullopt));
    EXPECT_TRUE(ui.showed("Not a valid filename"));
    ASSERT_TRUE(CreateStandardFile(db(), {"ST", "State", "O", true}));
    ASSERT_TRUE(AddStandardRow(db(), "ST", {.score = 1200, .distance = 100, .event = 1, .sex = "M"}));
    const auto standards = ExportStandards(db(), "ST", folder);
    ASSERT_TRUE(standards);
    const auto renamed = folder / "ST_REC.tcl";
    fs::copy_file(*standards, renamed);
    EXPECT_FALSE(ImportRecords(db(), renamed, std::nullopt));
    EXPECT_TRUE(ui.showed("The selected file does not contain Records."));
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM RECNAME"), 0);
}

TEST_F(TransferFilesTest, StandardsExportThenImportGivesEqualRows) {
    ASSERT_TRUE(CreateStandardFile(db(), {"ST", "State", "A", true}));
    const StandardRow rows[] = {
        {.loAge = 13, .hiAge = 14, .score = 1250, .distance = 100, .event = 1, .sex = "M"},
        {.loAge = 15, .hiAge = 16, .score = -48000, .distance = 0, .event = 13, .sex = "F", .evSpec = "4kg",
         .english = "E"},
        {.loAge = 15, .hiAge = 16, .score = 4400, .distance = 400, .event = 19, .sex = "M", .ir = "R"},
    };
    for (const auto& row : rows) ASSERT_TRUE(AddStandardRow(db(), "ST", row));
    const auto file = ExportStandards(db(), "ST", folder);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->filename(), "Standards-ST.tcl");
    EXPECT_TRUE(ui.showed("3 Standards exported."));

    ui.answer("You have changed the Standard name from ST to ST2", Answer::Yes);
    ASSERT_EQ(ImportStandards(db(), *file, std::string("ST2")), 3);
    EXPECT_TRUE(ui.showed("A Total of 3 Standards were imported."));
    EXPECT_EQ(allShown(LoadStandardRows(db(), "ST2")), allShown(LoadStandardRows(db(), "ST")));
    EXPECT_EQ(findStandardFile(db(), "ST2")->ageGroups, "A");

    ui.answer("ST already exists.  Do you want to replace the existing Standards for ST", Answer::Yes);
    ASSERT_EQ(ImportStandards(db(), *file, std::nullopt), 3);
    EXPECT_EQ(LoadStandardRows(db(), "ST").size(), 3u);

    ui.answer("You have changed the Standard name", Answer::Yes);
    EXPECT_FALSE(ImportStandards(db(), *file, std::string("DROP TABLE ATHLETE")));
    EXPECT_TRUE(db().tableExists("ATHLETE"));
    const auto misnamed = folder / "ST.tcl";
    fs::copy_file(*file, misnamed);
    EXPECT_FALSE(ImportStandards(db(), misnamed, std::nullopt));
    EXPECT_TRUE(ui.showed("Incorrect Standards File Name."));
    EXPECT_TRUE(ui.scriptDone());
}

TEST_F(TransferFilesTest, StandardsArriveInAZipAndAZipWithoutThemIsRefused) {
    ASSERT_TRUE(CreateStandardFile(db(), {"ST", "State", "O", true}));
    ASSERT_TRUE(AddStandardRow(db(), "ST", {.score = 1200, .distance = 100, .event = 1, .sex = "M"}));
    const auto file = ExportStandards(db(), "ST", folder);
    ASSERT_TRUE(file);
    const auto zip = folder / "standards.zip";
    ASSERT_TRUE(backup::writeZip(zip, {backup::ZipMember::fromBytes("readme.txt", "notes"),
                                       backup::ZipMember::fromFile(*file)}));
    ui.answer("ST already exists.  Do you want to replace", Answer::Yes);
    EXPECT_EQ(ImportStandards(db(), zip, std::nullopt), 1);

    const auto other = folder / "other.zip";
    ASSERT_TRUE(backup::writeZip(other, {backup::ZipMember::fromBytes("readme.txt", "notes")}));
    EXPECT_FALSE(ImportStandards(db(), other, std::nullopt));
    EXPECT_TRUE(ui.showed("The zip file you selected does not contain Standards for import."));
    EXPECT_TRUE(ui.scriptDone());
}

}  // namespace
}  // namespace sk
