#pragma once
// The age divisions: number, name, abbreviation, and the low and high age each with the date on
// which it counts. Each changed row is saved on its own (an abbreviation another division of the
// same ages has is offered as a merge); divisions left without an abbreviation are removed when
// the window closes.

#include <optional>

#include "core/domain/divisions.h"
#include "gui/record/record_window.h"

class QTableWidget;

namespace sk::gui {

class DivisionsWindow : public RecordWindow {
    Q_OBJECT
public:
    explicit DivisionsWindow(QWidget* parent = nullptr);

    QTableWidget* grid() const { return grid_; }
    // A new row for a division not yet stored (its number is the next free one when left 0).
    void addRow(const Division& division);
    Division divisionAt(int row) const;
    bool removeRow(int row);

protected:
    bool saveRecord() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showDivisions();
    void setRow(int row, const Division& division, std::optional<int> stored);
    // Shows an edit of the stored division `stored` (or a new one) as a changed row; its row.
    int showEdit(const Division& division, std::optional<int> stored);
    QTableWidget* grid_;
};

}  // namespace sk::gui
