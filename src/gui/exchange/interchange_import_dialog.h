#pragma once
// File > Import > Meet Results, Athlete Rosters, Meet Entries, Athlete Roster from Swimming, and
// Reports > Export/Import Files Report: an interchange file (".tcl") or a zip is chosen; a zip's
// interchange files are unpacked into the import work folder and listed. The checked file's
// origin and contents show before the import; the import's choices are the kind's own. Import runs
// with a progress window whose Cancel stops it; its questions are message boxes; the counts show
// in the dialog afterwards, and the exception report opens when the person asks for it.

#include <QDialog>

#include <filesystem>
#include <optional>

#include "core/interchange/vn3_file_check.h"
#include "core/interchange/vn3_import.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace sk::gui {

class InterchangeImportDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Results, Roster, Entries, Swim, FileReport };

    explicit InterchangeImportDialog(Kind kind, QWidget* parent = nullptr);

    // Chooses a file (a zip lists its interchange files and picks the first).
    void openFile(const std::filesystem::path& file);
    // Imports the chosen file with the dialog's choices (or shows the file report); the summary of
    // an import that ran.
    std::optional<ImportSummary> importNow();

    QLabel* originLabel() const { return origin_; }
    QLabel* contentsLabel() const { return contents_; }
    QLabel* countsLabel() const { return counts_; }
    QListWidget* memberList() const { return members_; }
    QCheckBox* overwriteAthletes() const { return overwrite_; }
    QCheckBox* replaceResults() const { return replace_; }
    QPushButton* importButton() const { return import_; }

private:
    void checkChosen();
    ImportOptions chosenOptions() const;

    Kind kind_;
    std::optional<std::filesystem::path> chosen_;
    std::optional<vn3::CheckedFile> checked_;
    QLineEdit* file_ = nullptr;
    QListWidget* members_ = nullptr;
    QLabel* origin_ = nullptr;
    QLabel* contents_ = nullptr;
    QLabel* counts_ = nullptr;
    QCheckBox* overwrite_ = nullptr;
    QCheckBox* overwriteGroups_ = nullptr;
    QCheckBox* numbers_ = nullptr;
    QCheckBox* addNew_ = nullptr;
    QCheckBox* replace_ = nullptr;
    QComboBox* team_ = nullptr;
    QComboBox* layout_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* thru_ = nullptr;
    QPushButton* import_ = nullptr;
};

}  // namespace sk::gui
