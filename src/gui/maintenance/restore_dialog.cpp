#include "gui/maintenance/restore_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "core/app/session.h"
#include "core/backup/backup.h"
#include "core/backup/backup_names.h"
#include "core/i18n/local_string.h"
#include "gui/dialog_fields.h"
#include "gui/file_dialogs.h"
#include "gui/text.h"

namespace sk::gui {

std::optional<backup::BackupInfo> RestoreDialog::chooseBackup(QWidget* parent) {
    const auto zip = chooseFileToOpen(parent, GetLocalString(14840, "Choose a Backup to Restore"),
                                      GetLocalString(14841, "Backups") + " (" + backup::backupFilePatterns() + ");;" +
                                          GetLocalString(14842, "Zip files") + " (*.zip)",
                                      backup::backupFolder());
    if (!zip) return std::nullopt;
    return backup::ReadBackup(*zip);
}

RestoreDialog::RestoreDialog(backup::BackupInfo info, QWidget* parent) : QDialog(parent), info_(std::move(info)) {
    setWindowTitle(qt(GetLocalString(14843, "Restore Database")));
    // A label shows the text as it stands: no ampersand turns into a shortcut.
    auto* summary = new QLabel(qt(backup::backupSummary(info_)), this);
    summary->setObjectName("summary");
    summary->setTextFormat(Qt::PlainText);

    const bool open = session().isOpen();
    overCurrent_ = new QRadioButton(qt(GetLocalString(14844, "&Overwrite the current database")), this);
    overCurrent_->setObjectName("overCurrent");
    overCurrent_->setEnabled(open);
    besideCurrent_ = new QRadioButton(qt(GetLocalString(14845, "Restore &beside the current database as")), this);
    besideCurrent_->setObjectName("besideCurrent");
    besideCurrent_->setEnabled(open);
    intoFolder_ = new QRadioButton(qt(GetLocalString(14846, "Restore &into another folder")), this);
    intoFolder_->setObjectName("intoFolder");
    (open ? besideCurrent_ : intoFolder_)->setChecked(true);
    name_ = new QLineEdit(qt(info_.proposedName), this);
    name_->setObjectName("name");
    makeCurrent_ = checkField(this, GetLocalString(14848, "&Make the restored database the current one"), true);
    makeCurrent_->setObjectName("makeCurrent");

    auto* form = new QFormLayout(this);
    form->addRow(summary);
    form->addRow(overCurrent_);
    form->addRow(besideCurrent_, name_);
    folder_ = addFolderRow(this, form, intoFolder_, {},
                           GetLocalString(14777, "Please select a directory to restore to."));
    folder_->setObjectName("folder");
    // A folder typed or chosen is for restoring into that folder.
    connect(folder_, &QLineEdit::textChanged, intoFolder_, [this] { intoFolder_->setChecked(true); });
    form->addRow(makeCurrent_);
    form->addRow(okCancelButtons(this));
}

void RestoreDialog::accept() {
    backup::RestoreRequest request;
    request.choice = overCurrent_->isChecked()     ? backup::RestoreChoice::OverCurrent
                     : besideCurrent_->isChecked() ? backup::RestoreChoice::BesideCurrent
                                                   : backup::RestoreChoice::IntoFolder;
    request.name = utf8(name_->text().trimmed());
    request.folder = toPath(folder_->text().trimmed());
    request.makeCurrent = makeCurrent_->isChecked();
    restored_ = backup::Restore(info_, request);
    if (restored_) QDialog::accept();
}

}  // namespace sk::gui
