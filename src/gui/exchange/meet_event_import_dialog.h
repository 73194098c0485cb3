#pragma once
// File > Import > Meet Events: a meet event file (".ev1") is imported as a new meet with its entry
// events. A zip is unpacked into the import work folder first and its meet event files listed;
// a double click (or Import) imports the one chosen. The dialog stays open for another file.

#include <QDialog>

#include <cstdint>
#include <filesystem>
#include <optional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace sk::gui {

class MeetEventImportDialog : public QDialog {
    Q_OBJECT
public:
    explicit MeetEventImportDialog(QWidget* parent = nullptr);

    // Takes `file`: a zip is unpacked and its files listed; an ".ev1" file is imported.
    void openFile(const std::filesystem::path& file);
    // Imports the listed file of `row`; the new meet's key.
    std::optional<std::int64_t> importListed(int row);

    QLineEdit* fileField() const { return file_; }
    QListWidget* fileList() const { return list_; }

private:
    std::optional<std::int64_t> importFile(const std::filesystem::path& file);

    QLineEdit* file_ = nullptr;
    QListWidget* list_ = nullptr;
};

}  // namespace sk::gui
