#pragma once
// The records window: choose a record list, see and edit its records in a grid (holder,
// affiliation, relay names and the date set), enter records, and manage, print and transfer
// lists.

#include <cstdint>
#include <optional>

#include "core/domain/record_lists.h"
#include "gui/record/record_window.h"

class QComboBox;
class QLabel;
class QTableWidget;

namespace sk::gui {

class RecordsWindow : public RecordWindow {
    Q_OBJECT
public:
    explicit RecordsWindow(QWidget* parent = nullptr);

    QComboBox* listChoice() const { return lists_; }
    QTableWidget* grid() const { return grid_; }
    // The list the grid shows.
    std::optional<RecordList> shownList() const;
    void showList(std::int64_t record);

    void newList();
    void renameList();
    void copyIntoList();
    void deleteList();
    void enterRecord();
    void deleteRecord();
    void printList();
    void exportList();
    void importList();

protected:
    bool saveRecord() override;

private:
    void fillLists(QComboBox* box);
    void showRecords();
    // The shown list, or nothing after "You must open a record file first.".
    std::optional<RecordList> requireList() const;

    QComboBox* lists_;
    std::int64_t shown_ = 0;  // the list the grid shows
    QLabel* kind_;
    QTableWidget* grid_;
};

}  // namespace sk::gui
