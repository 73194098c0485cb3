/*
 * Edits the age groups that reports split athletes into, one grid row per group with low age, high
 * age and an in-use check. The constructor builds the grid and its Add/Remove buttons, which
 * change only the grid and mark the window changed, and then fills the grid from the database.
 * showGroups reloads every row from loadAgeGroups, and groups reads the rows back in grid order.
 * saveRecord hands that whole list to SaveAgeGroups and then reloads the grid.
 */
#include "gui/setup/age_groups_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>

#include "core/app/session.h"
#include "core/i18n/local_string.h"
#include "gui/text.h"
#include "gui/setup/grid.h"

namespace sk::gui {
namespace {

// Column indexes follow the order of the headers given to makeGrid: Low is 0, High is 1, InUse is
// 2.
enum Column { Low, High, InUse };

}  // namespace

AgeGroupsWindow::AgeGroupsWindow(QWidget* parent)
    : RecordWindow(parent),
      grid_(makeGrid({qt(GetLocalString(11580, "Low Age")), qt(GetLocalString(11581, "High Age")),
                      qt(GetLocalString(11582, "Use in Report"))},
                     this)) {
    setWindowTitle(qt(GetLocalString(11583, "Age Groups for Reports")));
    grid_->setItemDelegateForColumn(Low, new AgeDelegate(grid_));
    grid_->setItemDelegateForColumn(High, new AgeDelegate(grid_));
    body()->addWidget(grid_);

    auto* add = new QPushButton(qt(GetLocalString(11584, "Add &Row")), this);
    auto* remove = new QPushButton(qt(GetLocalString(11585, "&Remove Row")), this);
    connect(add, &QPushButton::clicked, this, [this] {
        // A new row covers ages 0 to 99 and is used in reports until edited.
        addRow({0, 99, true});
        markChanged();
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        // currentRow is -1 when no row is current, so nothing is removed and nothing is marked
        // changed.
        if (grid_->currentRow() < 0) return;
        grid_->removeRow(grid_->currentRow());
        markChanged();
    });
    buttonRow()->insertWidget(0, add);
    buttonRow()->insertWidget(1, remove);
    connect(grid_, &QTableWidget::itemChanged, this, [this] { markChanged(); });
    showGroups();
}

void AgeGroupsWindow::showGroups() {
    showRecord([this] {
        // Rows are cleared first so that reloaded groups replace the shown ones instead of being
        // appended after them.
        grid_->setRowCount(0);
        for (const auto& group : loadAgeGroups(session().db(), false)) addRow(group);
    });
}

void AgeGroupsWindow::addRow(const AgeGroup& group) {
    const int row = grid_->rowCount();
    grid_->insertRow(row);
    grid_->setItem(row, Low, gridCell(group.low));
    grid_->setItem(row, High, gridCell(group.high));
    grid_->setItem(row, InUse, gridCheck(group.inUse));
}

std::vector<AgeGroup> AgeGroupsWindow::groups() const {
    std::vector<AgeGroup> groups;
    // Each row read here needs all three items, which addRow sets for every row it inserts; an age
    // that does not convert to a number reads as 0.
    for (int row = 0; row < grid_->rowCount(); ++row)
        groups.push_back({grid_->item(row, Low)->data(Qt::EditRole).toInt(),
                          grid_->item(row, High)->data(Qt::EditRole).toInt(),
                          grid_->item(row, InUse)->checkState() == Qt::Checked});
    return groups;
}

bool AgeGroupsWindow::saveRecord() {
    // On failure the grid keeps its edits; on success it is reloaded from the database.
    if (!SaveAgeGroups(session().db(), groups())) return false;
    showGroups();
    return true;
}

}  // namespace sk::gui
