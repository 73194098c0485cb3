#include "gui/setup/divisions_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>

#include "core/app/session.h"
#include "core/domain/division_store.h"
#include "core/i18n/local_string.h"
#include "gui/text.h"
#include "gui/record/form.h"
#include "gui/setup/grid.h"

namespace sk::gui {
namespace {

enum Column { Number, Name, Abbr, LowAge, LowRule, HighAge, HighRule };

// Kept in the number cell: the division's stored number (none for a new row) and whether the
// person changed the row since it was shown.
constexpr int kStoredRole = Qt::UserRole;
constexpr int kChangedRole = Qt::UserRole + 1;

std::vector<std::pair<QString, QString>> dateRuleChoices() {
    std::vector<std::pair<QString, QString>> choices;
    for (const DateRule rule : {DateRule::YearOfMeet, DateRule::FirstDay, DateRule::LastDay})
        choices.emplace_back(QString(QChar(static_cast<char>(rule))), qt(dateRuleLabel(rule)));
    return choices;
}

}  // namespace

DivisionsWindow::DivisionsWindow(QWidget* parent)
    : RecordWindow(parent),
      grid_(makeGrid({qt(GetLocalString(11590, "Division #")), qt(GetLocalString(11591, "Name")),
                      qt(GetLocalString(11592, "Abbr")), qt(GetLocalString(11580, "Low Age")),
                      qt(GetLocalString(11593, "Date Calc")), qt(GetLocalString(11581, "High Age")),
                      qt(GetLocalString(11593, "Date Calc"))},
                     this)) {
    setWindowTitle(qt(GetLocalString(11594, "Age Divisions")));
    grid_->setItemDelegateForColumn(Name, new SizedTextDelegate(storedTextSize("BRACKET", "BRACK_NAME"), grid_));
    grid_->setItemDelegateForColumn(Abbr, new SizedTextDelegate(storedTextSize("BRACKET", "ABBR"), grid_));
    grid_->setItemDelegateForColumn(LowAge, new AgeDelegate(grid_));
    grid_->setItemDelegateForColumn(HighAge, new AgeDelegate(grid_));
    grid_->setItemDelegateForColumn(LowRule, new ChoiceDelegate(dateRuleChoices(), grid_));
    grid_->setItemDelegateForColumn(HighRule, new ChoiceDelegate(dateRuleChoices(), grid_));
    body()->addWidget(grid_);

    auto* add = new QPushButton(qt(GetLocalString(11584, "Add &Row")), this);
    auto* remove = new QPushButton(qt(GetLocalString(11585, "&Remove Row")), this);
    connect(add, &QPushButton::clicked, this, [this] {
        addRow({0, {}, {}, 0, 99, "D", "D"});
        grid_->setCurrentCell(grid_->rowCount() - 1, Name);
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        if (grid_->currentRow() >= 0) removeRow(grid_->currentRow());
    });
    buttonRow()->insertWidget(0, add);
    buttonRow()->insertWidget(1, remove);
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == Number && item->data(kChangedRole).toBool()) return;
        markChanged();
        if (hasChanges()) grid_->item(item->row(), Number)->setData(kChangedRole, true);
    });
    showDivisions();
}

void DivisionsWindow::showDivisions() {
    showRecord([this] {
        grid_->setRowCount(0);
        for (const auto& division : loadDivisions(session().db())) {
            grid_->insertRow(grid_->rowCount());
            setRow(grid_->rowCount() - 1, division, division.number);
        }
    });
}

void DivisionsWindow::setRow(int row, const Division& division, std::optional<int> stored) {
    auto* number = gridCell(division.number);
    if (stored) number->setData(kStoredRole, *stored);
    grid_->setItem(row, Number, number);
    grid_->setItem(row, Name, gridCell(qt(division.name)));
    grid_->setItem(row, Abbr, gridCell(qt(division.abbr)));
    grid_->setItem(row, LowAge, gridCell(division.lowAge));
    grid_->setItem(row, LowRule, gridCell(qt(division.lowRule)));
    grid_->setItem(row, HighAge, gridCell(division.highAge));
    grid_->setItem(row, HighRule, gridCell(qt(division.highRule)));
}

void DivisionsWindow::addRow(const Division& division) { showEdit(division, std::nullopt); }

int DivisionsWindow::showEdit(const Division& division, std::optional<int> stored) {
    int row = grid_->rowCount();
    for (int r = 0; stored && r < grid_->rowCount(); ++r)
        if (grid_->item(r, Number)->data(kStoredRole) == QVariant(*stored)) row = r;
    if (row == grid_->rowCount()) grid_->insertRow(row);
    setRow(row, division, stored);
    grid_->item(row, Number)->setData(kChangedRole, true);
    markChanged();
    return row;
}

Division DivisionsWindow::divisionAt(int row) const {
    const auto cell = [&](Column column) { return grid_->item(row, column)->data(Qt::EditRole); };
    return {cell(Number).toInt(),       utf8(cell(Name).toString()),     utf8(cell(Abbr).toString()),
            cell(LowAge).toInt(),        cell(HighAge).toInt(),         utf8(cell(LowRule).toString()),
            utf8(cell(HighRule).toString())};
}

bool DivisionsWindow::removeRow(int row) {
    const QVariant stored = grid_->item(row, Number)->data(kStoredRole);
    if (stored.isValid() && !RemoveDivision(session().db(), stored.toInt())) return false;
    grid_->removeRow(row);
    return true;
}

bool DivisionsWindow::saveRecord() {
    std::vector<std::pair<Division, std::optional<int>>> pending;
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const QTableWidgetItem* number = grid_->item(row, Number);
        if (!number->data(kChangedRole).toBool()) continue;
        const QVariant stored = number->data(kStoredRole);
        pending.emplace_back(divisionAt(row), stored.isValid() ? std::optional<int>(stored.toInt()) : std::nullopt);
    }
    for (auto next = pending.begin(); next != pending.end(); ++next) {
        if (SaveDivision(session().db(), next->first, next->second)) continue;
        // Show what is stored now, with the refused row and the rows after it still as edited.
        showDivisions();
        int refusedRow = -1;
        for (auto edit = next; edit != pending.end(); ++edit) {
            const int row = showEdit(edit->first, edit->second);
            if (edit == next) refusedRow = row;
        }
        grid_->setCurrentCell(refusedRow, Abbr);
        return false;
    }
    showDivisions();
    return true;
}

void DivisionsWindow::closeEvent(QCloseEvent* event) {
    RecordWindow::closeEvent(event);
    if (event->isAccepted()) RemoveDivisionsWithoutAbbreviation(session().db());
}

}  // namespace sk::gui
