#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/backup/backup_marks.h"
#include "core/backup/backup_names.h"
#include "support/temp_home.h"

namespace sk::backup {
namespace {

TEST(BackupNames, TheFirstFreeNumberIsUsedAndAllTakenFallsBackToOne) {
    test::TempHome home;
    const auto touch = [&](int n) { std::ofstream(backupFileName(home.path(), kBackupPrefix, "Team", n)) << "x"; };
    EXPECT_EQ(nextBackupFile(home.path(), kBackupPrefix, "Team").file.filename(), "KRDL4-1BkupTeam-01.zip");
    for (int n = 1; n <= 5; ++n) touch(n);
    const auto sixth = nextBackupFile(home.path(), kBackupPrefix, "Team");
    EXPECT_EQ(sixth.file.filename(), "KRDL4-1BkupTeam-06.zip");
    EXPECT_FALSE(sixth.exists);
    // Archives are numbered on their own.
    EXPECT_EQ(nextBackupFile(home.path(), kArchivePrefix, "Team").file.filename(), "KRDL4-1Archive-Team-01.zip");
    for (int n = 6; n <= 99; ++n) touch(n);
    const auto full = nextBackupFile(home.path(), kBackupPrefix, "Team");
    EXPECT_EQ(full.file.filename(), "KRDL4-1BkupTeam-01.zip");
    EXPECT_TRUE(full.exists);
}

TEST(BackupMarks, TheCommentKeepsItsFirst150Characters) {
    const std::string comment = std::string(150, 'a') + std::string(10, 'b');
    const auto zipComment = backupComment(comment);
    EXPECT_EQ(zipComment.size(), 160u);
    EXPECT_EQ(zipComment.substr(0, 4), "KRDL");
    EXPECT_EQ(commentOf(zipComment), std::string(150, 'a'));
    EXPECT_TRUE(isBackupComment(zipComment));
    EXPECT_EQ(commentOf(backupComment("Before the relays")), "Before the relays");
    // Characters count, not bytes.
    EXPECT_EQ(backupComment("Müller").size(), 161u);
    EXPECT_FALSE(isBackupComment("FMxx Meet backup"));
    EXPECT_FALSE(isBackupComment(""));
}

TEST(BackupMarks, TheDescriptorLineHasItsColumnsAndReadsBack) {
    const std::string longPath = "/home/coach/" + std::string(120, 'd') + "/Team.mdb";
    auto d = describeBackup(longPath, 123456, DateTime{Date{std::chrono::year{2026}, std::chrono::month{3}, std::chrono::day{7}},
                                                       std::chrono::seconds{9 * 3600 + 5 * 60 + 2}},
                            "Westdale\r\nHarriers");
    EXPECT_EQ(d.database.size(), 100u);
    EXPECT_TRUE(d.database.ends_with("/Team.mdb"));
    const auto line = descriptorLine(d);
    ASSERT_EQ(line.size(), 220u);
    EXPECT_EQ(line.substr(0, 8), "WIN-KRDL");
    EXPECT_EQ(line.substr(8, 10), "4.1Ce     ");
    EXPECT_EQ(line.substr(18, 10), "12/13/2026");
    EXPECT_EQ(line.substr(28, 20), "Westdale  Harriers  ");
    EXPECT_EQ(line.substr(78, 10), "03/07/2026");
    EXPECT_EQ(line.substr(88, 12), "09:05:02    ");
    EXPECT_EQ(line.substr(200, 20), "123456              ");
    auto back = readDescriptor(line);
    d.owner = "Westdale  Harriers";
    EXPECT_EQ(back, d);
    // A short or garbled line leaves what it lacks blank.
    const auto garbage = readDescriptor("\x01\x02zz");
    EXPECT_EQ(garbage.programCode, "\x01\x02zz");
    EXPECT_EQ(garbage.size, "");
}

TEST(BackupMarks, OtherProgramsAreNamedAndUnknownCodesAreNot) {
    EXPECT_EQ(programNameOfCode("WIN-FMRL"), "FIELDMARSHAL");
    EXPECT_EQ(programNameOfCode("WIN-XXXX"), "Unknown MANAGER");
    EXPECT_EQ(programNameOfCode(""), "Unknown MANAGER");
}

}  // namespace
}  // namespace sk::backup
