#pragma once
// File > Backup: the folder and comment of a backup of the open database.

#include <QDialog>

class QLineEdit;

namespace sk::gui {

class BackupDialog : public QDialog {
    Q_OBJECT
public:
    explicit BackupDialog(QWidget* parent = nullptr);

    QLineEdit* folderField() const { return folder_; }
    QLineEdit* commentField() const { return comment_; }
    // Backs up; the window closes once the backup is made.
    void accept() override;

private:
    QLineEdit* folder_;
    QLineEdit* comment_;
};

}  // namespace sk::gui
