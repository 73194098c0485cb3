#include "gui/maintenance/backup_dialog.h"

#include <QFormLayout>
#include <QLineEdit>

#include "core/backup/backup.h"
#include "core/i18n/local_string.h"
#include "gui/dialog_fields.h"
#include "gui/text.h"

namespace sk::gui {

BackupDialog::BackupDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(qt(GetLocalString(14830, "Backup Database")));
    auto* form = new QFormLayout(this);
    folder_ = addFolderRow(this, form, GetLocalString(14833, "Backup &folder"), qtPath(backup::backupFolder()),
                           GetLocalString(14832, "Choose the Backup Folder"));
    folder_->setObjectName("folder");
    comment_ = new QLineEdit(this);
    comment_->setObjectName("comment");
    comment_->setMaxLength(150);
    form->addRow(qt(GetLocalString(14834, "&Comment")), comment_);
    form->addRow(okCancelButtons(this));
}

void BackupDialog::accept() {
    const auto folder = toPath(folder_->text().trimmed());
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (backup::Backup(folder, utf8(comment_->text()))) QDialog::accept();
}

}  // namespace sk::gui
