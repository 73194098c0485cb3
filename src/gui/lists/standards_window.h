#pragma once
// The standards window: choose a standard file, see its rows in a grid (ages and the standard
// mark are edited in place), add rows, and create, copy, delete, print and transfer files. The
// multiple-standards dialog chooses up to five files of one grouping.

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

#include "core/domain/standard_files.h"
#include "gui/record/record_window.h"

class QComboBox;
class QLabel;
class QListWidget;
class QTableWidget;

namespace sk::gui {

class StandardsWindow : public RecordWindow {
    Q_OBJECT
public:
    explicit StandardsWindow(QWidget* parent = nullptr);

    QComboBox* fileChoice() const { return files_; }
    QTableWidget* grid() const { return grid_; }
    // The file the grid shows.
    std::optional<StandardFile> shownFile() const;
    void showFile(const std::string& name);

    void newFile();
    void copyFromFile();
    void deleteFile();
    void addRow();
    void deleteRow();
    void printFile();
    void exportFile();
    void importFile();

protected:
    bool saveRecord() override;

private:
    void showRows();
    std::optional<StandardFile> requireFile() const;

    QComboBox* files_;
    std::string shown_;  // the file the grid shows
    QLabel* kind_;
    QTableWidget* grid_;
};

class MultipleStandardsDialog : public QDialog {
    Q_OBJECT
public:
    explicit MultipleStandardsDialog(QWidget* parent = nullptr);

    QComboBox* groupingChoice() const { return grouping_; }
    QListWidget* fileList() const { return files_; }
    std::vector<std::string> chosen() const;

    void accept() override;

private:
    void showFiles();

    QComboBox* grouping_;
    QListWidget* files_;
    std::vector<std::string> chosen_;
};

}  // namespace sk::gui
