#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <filesystem>

#include "core/backup/restore.h"
#include "gui/maintenance/backup_dialog.h"
#include "gui/maintenance/purge_athletes_dialog.h"
#include "gui/maintenance/purge_meets_dialog.h"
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
    // Typing a folder chooses restoring into it.
    restoreWindow.findChild<QLineEdit*>("folder")->setText(QString::fromStdString(elsewhere.string()));
    restoreWindow.findChild<QCheckBox*>("makeCurrent")->setChecked(false);
    restoreWindow.accept();
    EXPECT_EQ(restoreWindow.restored(), elsewhere / "team.mdb");
    EXPECT_TRUE(ui.showed("Restore completed successfully..."));
    EXPECT_EQ(session().path(), home / "team.mdb");
}

// A caption with a key ("Meet &Type") shows the key underlined and moves to its field; without a
// field to go to it shows the "&" itself.
TEST_F(BackupWindowsTest, EveryCaptionWithAKeyLeadsToItsField) {
    BackupDialog backupWindow;
    PurgeMeetsDialog purgeMeets;
    PurgeAthletesDialog purgeAthletes;
    for (QDialog* window : std::initializer_list<QDialog*>{&backupWindow, &purgeMeets, &purgeAthletes}) {
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->text().remove("&&").contains('&')) {
                EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace sk::gui
