#include "gui/maintenance/backup_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/backup/backup.h"
#include "core/i18n/local_string.h"
#include "gui/dialog_fields.h"
#include "gui/file_dialogs.h"
#include "gui/text.h"

namespace sk::gui {

BackupDialog::BackupDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(qt(GetLocalString(14830, "Backup Database")));
    folder_ = new QLineEdit(qtPath(backup::backupFolder()), this);
    folder_->setObjectName("folder");
    folder_->setMinimumWidth(360);
    auto* browse = new QPushButton(qt(GetLocalString(14831, "Browse...")), this);
    connect(browse, &QPushButton::clicked, this, [this] {
        if (auto folder = chooseFolder(this, GetLocalString(14832, "Choose the Backup Folder"), toPath(folder_->text())))
            folder_->setText(qtPath(*folder));
    });
    comment_ = new QLineEdit(this);
    comment_->setObjectName("comment");
    comment_->setMaxLength(150);

    auto* row = new QHBoxLayout;
    row->addWidget(folder_);
    row->addWidget(browse);
    auto* form = new QFormLayout(this);
    form->addRow(qt(GetLocalString(14833, "Backup &folder")), row);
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
