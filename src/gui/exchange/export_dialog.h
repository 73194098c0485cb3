#pragma once
// File > Export: one dialog per kind of export (a meet's entries, athletes and teams, results or
// best marks, athlete fields as CSV). Each has the export folder (the options' export folder by
// default), the choices of its kind, and Export and Close; an export shows its progress and its
// final message, and the dialog stays open for another one.

#include <QDialog>

#include <filesystem>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace sk::gui {

class ExportDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Entries, Athletes, Results, AthleteFields };

    explicit ExportDialog(Kind kind, QWidget* parent = nullptr);

    // Runs the export with the dialog's choices; the file written, if any.
    std::optional<std::filesystem::path> exportNow();

    QLineEdit* folderField() const { return folder_; }
    QComboBox* meetChoice() const { return meet_; }
    QComboBox* teamChoice() const { return team_; }
    QComboBox* sexChoice() const { return sex_; }
    QCheckBox* activeOnly() const { return active_; }
    QRadioButton* bestMarks() const { return best_; }
    QRadioButton* indoor() const { return indoor_; }
    QRadioButton* outdoor() const { return outdoor_; }
    QDateEdit* since() const { return since_; }
    QDateEdit* until() const { return until_; }
    QListWidget* fieldList() const { return fields_; }
    QPushButton* exportButton() const { return export_; }

private:
    void addFilterChoices(QFormLayout* form, bool withTeam);

    Kind kind_;
    QLineEdit* folder_ = nullptr;
    QComboBox* meet_ = nullptr;
    QComboBox* team_ = nullptr;
    QComboBox* sex_ = nullptr;
    QCheckBox* active_ = nullptr;
    QRadioButton* best_ = nullptr;
    QRadioButton* indoor_ = nullptr;
    QRadioButton* outdoor_ = nullptr;
    QDateEdit* since_ = nullptr;
    QDateEdit* until_ = nullptr;
    QListWidget* fields_ = nullptr;
    QPushButton* export_ = nullptr;
};

// Shows the export dialog of `kind` (with best marks chosen when `bestMarks`); for entries, says so
// instead when no meet has entries.
void showExportDialog(QWidget* parent, ExportDialog::Kind kind, bool bestMarks = false);

}  // namespace sk::gui
