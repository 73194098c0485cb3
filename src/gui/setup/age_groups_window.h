#pragma once
// The age groups reports split athletes into: low age, high age and whether reports use the
// group. Saving replaces the whole list.

#include <vector>

#include "core/domain/age_groups.h"
#include "gui/record/record_window.h"

class QTableWidget;

namespace sk::gui {

class AgeGroupsWindow : public RecordWindow {
    Q_OBJECT
public:
    explicit AgeGroupsWindow(QWidget* parent = nullptr);

    QTableWidget* grid() const { return grid_; }
    void addRow(const AgeGroup& group);
    // The groups as the grid holds them.
    std::vector<AgeGroup> groups() const;

protected:
    bool saveRecord() override;

private:
    void showGroups();
    QTableWidget* grid_;
};

}  // namespace sk::gui
