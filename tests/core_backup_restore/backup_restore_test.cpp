#include <zip.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/app/open_database.h"
#include "core/app/session.h"
#include "core/backup/backup.h"
#include "core/backup/backup_names.h"
#include "core/backup/restore.h"
#include "core/backup/zip_archive.h"
#include "core/db/database.h"
#include "core_records/records_fixture.h"

namespace sk::backup {
namespace {

namespace fs = std::filesystem;

// Every row of every table, in key order, as text: two databases with equal dumps hold the same data.
std::map<std::string, std::vector<std::string>> dump(Database& db) {
    std::map<std::string, std::vector<std::string>> tables;
    for (const auto& table : db.tables()) {
        auto& rows = tables[table];
        for (auto st = db.query("SELECT * FROM " + quoteName(table) + " ORDER BY rowid"); st.step();) {
            std::string row;
            for (int c = 0; c < st.columnCount(); ++c) row += (st.isNull(c) ? "<null>" : st.text(c)) + "|";
            rows.push_back(row);
        }
    }
    return tables;
}

// A zip written member by member with libzip itself, so that it can hold what our writer refuses.
void writeRawZip(const fs::path& file, const std::string& comment, const std::vector<std::pair<std::string, std::string>>& members) {
    int error = 0;
    zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, bytes] : members) {
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        ASSERT_GE(zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    zip_set_archive_comment(zip, comment.data(), static_cast<zip_uint16_t>(comment.size()));
    ASSERT_EQ(zip_close(zip), 0);
}

std::string ourDescriptor() { return descriptorLine(describeBackup("/data/team.mdb", 10, now(), "")); }

std::uintmax_t noSpace(const fs::path&) { return 0; }

class BackupRestoreTest : public test::RecordsTest {
protected:
    BackupRestoreTest() {
        const auto team = addTeam("WHS", "SCH", "Westdale");
        const auto meet = addMeet("Spring", "2024-04-01");
        const auto athlete = addAthlete(team, "Ruiz", "Ana", "F");
        addResult(meet, athlete, "I", 1, team);
        addEntry(meet, athlete, "I", 1, team);
        folder = home / "backups";
        fs::create_directories(folder);
    }

    fs::path backUp(const std::string& comment = "Season end") {
        test::ScriptedUi ui;
        const auto zip = Backup(folder, comment);
        EXPECT_TRUE(zip) << (ui.messages().empty() ? "" : ui.messages().back());
        return zip.value_or(fs::path{});
    }

    std::string lastMessage(const test::ScriptedUi& ui) { return ui.messages().empty() ? "" : ui.messages().back(); }

    fs::path folder;
};

TEST_F(BackupRestoreTest, ABackupRestoredAsANewDatabaseEqualsTheOriginal) {
    const auto original = dump(db());
    test::ScriptedUi ui;
    const auto zip = Backup(folder, "Season end");
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->filename(), "KRDL4-1Bkupteam-01.zip");
    EXPECT_EQ(ui.messages().back(), "Backup Completed Successfully\r\n\r\nBackup file: KRDL4-1Bkupteam-01.zip\r\nLocation: " +
                                        folder.string());
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM OPTIONS WHERE date(LastBackup) = date('now', 'localtime')"), 1);

    const auto info = ReadBackup(*zip);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->comment, "Season end");
    EXPECT_EQ(info->member, "team.mdb");
    EXPECT_EQ(info->proposedName, "team");
    EXPECT_EQ(info->descriptor.database, session().path().string());
    EXPECT_EQ(info->descriptor.size, std::to_string(info->size));
    EXPECT_NE(backupSummary(*info).find(" megabytes"), std::string::npos);

    // Beside the current database, the name must differ from its own.
    EXPECT_FALSE(Restore(*info, {.choice = RestoreChoice::BesideCurrent}));
    EXPECT_EQ(lastMessage(ui), "The zipped database name is the same as the currently opened database.\r\n"
                               "If you do not rename the database, this will be the same as picking the first option");
    const auto copy = Restore(*info, {.choice = RestoreChoice::BesideCurrent, .name = "copy"});
    ASSERT_TRUE(copy);
    EXPECT_EQ(lastMessage(ui), "Restore completed successfully...");
    EXPECT_EQ(*copy, session().path().parent_path() / "copy.mdb");
    auto restored = Database::open(*copy, session().password(), OpenMode::Shared);
    EXPECT_EQ(dump(restored), original);
    // Nothing of the work is left beside it.
    for (const auto& entry : fs::directory_iterator(copy->parent_path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".restore")) << entry.path();
}

TEST_F(BackupRestoreTest, WhenEveryNumberIsTakenTheOverwriteOfNumberOneIsAsked) {
    for (int n = 1; n <= 99; ++n) std::ofstream(backupFileName(folder, kBackupPrefix, "team", n)) << "old";
    const auto first = backupFileName(folder, kBackupPrefix, "team", 1);
    test::ScriptedUi ui;
    ui.answer("There is already a backup file named: KRDL4-1Bkupteam-01.zip\r\nin " + folder.string() +
                  "\r\nIt was created: ",
              Answer::No);
    EXPECT_FALSE(Backup(folder, ""));
    EXPECT_EQ(ui.messages().back(), "Backup cancelled.");
    EXPECT_EQ(fs::file_size(first), 3u);
    ui.answer("Do you want to continue and overwrite it?", Answer::Yes);
    EXPECT_EQ(Backup(folder, ""), first);
    EXPECT_TRUE(ReadBackup(first));
}

TEST_F(BackupRestoreTest, ATargetWithoutSpaceIsRefusedAndNothingIsWritten) {
    test::ScriptedUi ui;
    EXPECT_FALSE(Backup(folder, "", noSpace));
    EXPECT_EQ(ui.messages().back(),
              "Backup can not be executed as specified.  Not Enough disk space on: " + folder.string());
    EXPECT_TRUE(fs::is_empty(folder));

    const auto zip = backUp();
    const auto info = ReadBackup(zip);
    ASSERT_TRUE(info);
    const auto before = dump(db());
    EXPECT_FALSE(Restore(*info, {.choice = RestoreChoice::IntoFolder, .folder = folder}, noSpace));
    EXPECT_NE(ui.messages().back().find("Not Enough disk space on: "), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "team.mdb"));
    EXPECT_EQ(dump(db()), before);
}

TEST_F(BackupRestoreTest, ZipsThatAreNotOurBackupsAreRefusedWithTheirMessage) {
    struct Case {
        std::string name, comment;
        std::vector<std::pair<std::string, std::string>> members;
        std::string message;
    };
    const std::string mark = backupComment("");
    const std::vector<Case> cases{
        {"foreign.zip", "FMxx meet backup", {{"team.mdb", "x"}, {"vnbackup.txt", ourDescriptor()}},
         "This is not a Z&I ZE backup."},
        {"nomdb.zip", mark, {{"team.txt", "x"}, {"vnbackup.txt", ourDescriptor()}}, "Not a valid KRDL backup."},
        {"nodescriptor.zip", mark, {{"team.MDB", "x"}},
         "Unable to extract vnbackup.txt from zip file !\r\nMay not be a Zirarov Ezizo & Zudiv FIELDMARSHAL backup.\r\n"
         "Try the restore one more time."},
        {"fieldmarshal.zip", mark, {{"team.mdb", "x"}, {"vnbackup.txt", "WIN-FMRL  9.0"}},
         "This is not a Zirarov Ezizo & Zudiv STRIDEKEEPER backup file !\r\nBackup was created by FIELDMARSHAL"},
        {"garbage.zip", mark, {{"team.mdb", "x"}, {"vnbackup.txt", std::string("\xff\x00\x13garbage", 10)}},
         "This is not a Zirarov Ezizo & Zudiv STRIDEKEEPER backup file !\r\nBackup was created by Unknown MANAGER"},
    };
    for (const auto& c : cases) {
        writeRawZip(folder / c.name, c.comment, c.members);
        test::ScriptedUi ui;
        EXPECT_FALSE(ReadBackup(folder / c.name)) << c.name;
        EXPECT_EQ(ui.messages(), std::vector<std::string>{c.message}) << c.name;
    }
    // Nothing was extracted anywhere.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), static_cast<long>(cases.size()));

    std::ofstream(folder / "damaged.zip") << "PK\x03\x04 not really";
    test::ScriptedUi ui;
    EXPECT_FALSE(ReadBackup(folder / "damaged.zip"));
    EXPECT_TRUE(ui.messages().back().starts_with("There was an error extracting the backup file.  Error: "));
}

TEST_F(BackupRestoreTest, AMemberThatClimbsOutOfTheTargetFolderIsRefused) {
    const auto target = folder / "into";
    fs::create_directories(target);
    const std::string database = "SQLite format 3" + std::string(200, '\0');
    writeRawZip(folder / "climb.zip", backupComment(""), {{"../../../team.mdb", database}, {"vnbackup.txt", ourDescriptor()}});
    const auto before = dump(db());
    test::ScriptedUi ui;
    const auto info = ReadBackup(folder / "climb.zip");
    ASSERT_TRUE(info);
    EXPECT_FALSE(Restore(*info, {.choice = RestoreChoice::IntoFolder, .name = "team", .folder = target}));
    EXPECT_TRUE(ui.messages().back().starts_with("There was an error extracting the backup file.  Error: "));
    EXPECT_TRUE(fs::is_empty(target));
    EXPECT_FALSE(fs::exists(folder / "team.mdb"));
    EXPECT_EQ(dump(db()), before);
    EXPECT_TRUE(session().isOpen());
}

TEST_F(BackupRestoreTest, RestoringOverTheOpenDatabaseIsRefusedWhileAnotherCopyHasItOpen) {
    const auto zip = backUp();
    const auto backedUp = dump(db());
    db().exec("INSERT INTO TEAM (TCode, TName) VALUES ('LATE', 'Added after the backup')");
    const auto file = session().path();
    // Work shared, as on a network, with another program reading the file.
    CloseCurrentDB();
    session().exclusive = false;
    ASSERT_TRUE(openDatabase(file));
    auto other = Database::open(file, session().password(), OpenMode::Shared);
    other.exec("BEGIN");
    ASSERT_EQ(other.scalarInt("SELECT count(*) FROM TEAM WHERE TCode = 'LATE'"), 1);

    test::ScriptedUi ui;
    const auto info = ReadBackup(zip);
    ASSERT_TRUE(info);
    ui.answer("Overwrite team with team ?", Answer::Yes);
    EXPECT_FALSE(Restore(*info, {.choice = RestoreChoice::OverCurrent}));
    EXPECT_TRUE(ui.showedContaining("The database is in use by another program or user and was not replaced: "));
    ASSERT_TRUE(session().isOpen());
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM TEAM WHERE TCode = 'LATE'"), 1);
    // The silent archive of the current database was made before anything else.
    EXPECT_TRUE(fs::exists(backupFolder() / "KRDL4-1Archive-team-01.zip"));

    other.exec("COMMIT");
    ui.answer("Overwrite team with team ?", Answer::Yes);
    EXPECT_EQ(Restore(*info, {.choice = RestoreChoice::OverCurrent}), file);
    ASSERT_TRUE(session().isOpen());
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM TEAM WHERE TCode = 'LATE'"), 0);
    other.close();
    auto restored = dump(db());
    EXPECT_EQ(restored.at("TEAM"), backedUp.at("TEAM"));

    ui.answer("Overwrite team with team ?", Answer::No);
    EXPECT_FALSE(Restore(*info, {.choice = RestoreChoice::OverCurrent}));
    EXPECT_EQ(ui.messages().back(), "Backup Canceled.");
}

TEST_F(BackupRestoreTest, TheAutomaticBackupRunsOnceItsDaysHaveCome) {
    const Date day{std::chrono::year{2026}, std::chrono::month{12}, std::chrono::day{13}};
    const auto daysBefore = [&](int n) { return Date{std::chrono::sys_days{day} - std::chrono::days{n}}; };
    EXPECT_TRUE(automaticBackupDue(std::nullopt, day, 7));
    EXPECT_TRUE(automaticBackupDue(daysBefore(7), day, 7));
    EXPECT_TRUE(automaticBackupDue(daysBefore(30), day, 7));
    EXPECT_FALSE(automaticBackupDue(daysBefore(6), day, 7));
    EXPECT_FALSE(automaticBackupDue(daysBefore(400), day, 0));

    db().exec("UPDATE OPTIONS SET LastBackup = ?, BackupDir = ?", daysBefore(0), folder.string());
    test::ScriptedUi ui;
    EXPECT_FALSE(RunAutomaticBackup());  // not due
    db().exec("UPDATE OPTIONS SET LastBackup = date('now', 'localtime', '-8 days')");
    EXPECT_TRUE(RunAutomaticBackup());
    EXPECT_TRUE(ui.showed("Performing Automatic Backup.  Please wait..."));
    EXPECT_TRUE(ui.showed("Automatic Backup Complete"));
    EXPECT_TRUE(fs::exists(folder / "KRDL4-1Bkupteam-01.zip"));
    EXPECT_FALSE(RunAutomaticBackup());  // LastBackup is today now
}

}  // namespace
}  // namespace sk::backup
