#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <filesystem>

#include "core/backup/restore.h"
#include "gui/maintenance/backup_dialog.h"
#include "gui/maintenance/restore_dialog.h"
#include "gui_windows/team_database.h"

namespace sk::gui {
namespace {

using BackupWindowsTest = test::TeamDatabaseTest;

TEST_F(BackupWindowsTest, ABackupMadeInItsWindowIsRestoredIntoAnotherFolder) {
    const auto folder = home / "backups";
    const auto elsewhere = home / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    test::ScriptedUi ui;
    BackupDialog backupWindow;
    backupWindow.folderField()->setText(QString::fromStdString(folder.string()));
    backupWindow.commentField()->setText("End of season");
    backupWindow.accept();
    EXPECT_EQ(backupWindow.result(), QDialog::Accepted);
    const auto zip = folder / "KRDL4-1Bkupteam-01.zip";
    ASSERT_TRUE(std::filesystem::exists(zip));

    const auto info = backup::ReadBackup(zip);
    ASSERT_TRUE(info);
    RestoreDialog restoreWindow(*info);
    EXPECT_TRUE(restoreWindow.findChild<QLabel*>("summary")->text().startsWith("Comment: End of season"));
    restoreWindow.findChild<QRadioButton*>("intoFolder")->setChecked(true);
    restoreWindow.findChild<QLineEdit*>("folder")->setText(QString::fromStdString(elsewhere.string()));
    restoreWindow.findChild<QCheckBox*>("makeCurrent")->setChecked(false);
    restoreWindow.accept();
    EXPECT_EQ(restoreWindow.restored(), elsewhere / "team.mdb");
    EXPECT_TRUE(ui.showed("Restore completed successfully..."));
    EXPECT_EQ(session().path(), home / "team.mdb");
}

}  // namespace
}  // namespace sk::gui
