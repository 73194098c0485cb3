#pragma once
// File > Restore: a backup zip's comment and descriptor, and where to restore it: over the open
// database, beside it under a name, or into another folder.

#include <QDialog>

#include <filesystem>
#include <optional>

#include "core/backup/restore.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace sk::gui {

class RestoreDialog : public QDialog {
    Q_OBJECT
public:
    RestoreDialog(backup::BackupInfo info, QWidget* parent = nullptr);

    // Asks for a backup zip and reads it; nothing after a refusal (its message shown) or a cancel.
    static std::optional<backup::BackupInfo> chooseBackup(QWidget* parent);

    // Restores with the window's choices; the window closes once the restore is done.
    void accept() override;
    // The restored database, once restored.
    const std::optional<std::filesystem::path>& restored() const { return restored_; }

private:
    backup::BackupInfo info_;
    QRadioButton* overCurrent_;
    QRadioButton* besideCurrent_;
    QRadioButton* intoFolder_;
    QLineEdit* name_;
    QLineEdit* folder_;
    QCheckBox* makeCurrent_;
    std::optional<std::filesystem::path> restored_;
};

}  // namespace sk::gui
