#include "gui/lists/records_window.h"

#include <chrono>
#include <cstdlib>
#include <tuple>

#include <QComboBox>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/domain/event_codes.h"
#include "core/domain/record_entry.h"
#include "core/i18n/local_string.h"
#include "core/interchange/records_transfer.h"
#include "core/reports/record_reports.h"
#include "gui/data_watch.h"
#include "gui/file_dialogs.h"
#include "gui/lists/record_dialogs.h"
#include "gui/reports/list_report_commands.h"
#include "gui/setup/grid.h"
#include "gui/text.h"

namespace sk::gui {
namespace {

enum Column { Event, Distance, Sex, Ages, Note, Mark, Holder, Affiliation, RelayNames, Month, Day, Year, Columns };
constexpr int kRowIdRole = Qt::UserRole + 2;

std::string agesText(const RecordRow& r) {
    if (r.bracket) return std::to_string(r.bracket);
    if (!r.division.empty()) return r.division;
    return std::to_string(r.loAge) + "-" + std::to_string(r.hiAge);
}

// A date whose typed parts cannot be a day of the calendar; blank parts are allowed.
bool impossibleDate(const std::string& month, const std::string& day, const std::string& year) {
    const int m = month.empty() ? 1 : std::atoi(month.c_str());
    const int d = day.empty() ? 1 : std::atoi(day.c_str());
    const int y = year.empty() ? 2000 : std::atoi(year.c_str());
    return !std::chrono::year_month_day(std::chrono::year(y), std::chrono::month(unsigned(m)), std::chrono::day(unsigned(d)))
                .ok() ||
           (!year.empty() && year.size() != 4 && year.size() != 2);
}

}  // namespace

RecordsWindow::RecordsWindow(QWidget* parent)
    : RecordWindow(parent),
      lists_(new QComboBox(this)),
      kind_(new QLabel(this)),
      grid_(makeGrid({qt(GetLocalString(13654, "Event")), qt(GetLocalString(13655, "Distance")),
                      qt(GetLocalString(13657, "Sex")), qt(GetLocalString(13670, "Ages")),
                      qt(GetLocalString(13662, "Event Note")), qt(GetLocalString(13663, "Mark")),
                      qt(GetLocalString(13664, "Record Holder")), qt(GetLocalString(13665, "Affiliation")),
                      qt(GetLocalString(13666, "Relay Names")), qt(GetLocalString(13671, "Month")),
                      qt(GetLocalString(13672, "Day")), qt(GetLocalString(13673, "Year"))},
                     this)) {
    setWindowTitle(qt(GetLocalString(13674, "Records")));
    setObjectName("recordsWindow");
    lists_->setObjectName("recordList");
    grid_->setObjectName("records");
    grid_->setItemDelegateForColumn(Holder, new SizedTextDelegate(39, grid_));
    grid_->setItemDelegateForColumn(Affiliation, new SizedTextDelegate(24, grid_));
    grid_->setItemDelegateForColumn(RelayNames, new SizedTextDelegate(60, grid_));
    grid_->setItemDelegateForColumn(Month, new SizedTextDelegate(2, grid_));
    grid_->setItemDelegateForColumn(Day, new SizedTextDelegate(2, grid_));
    grid_->setItemDelegateForColumn(Year, new SizedTextDelegate(4, grid_));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(qt(GetLocalString(13675, "Record File")), this));
    top->addWidget(lists_, 1);
    top->addWidget(kind_);
    body()->addLayout(top);
    body()->addWidget(grid_);

    auto* commands = new QHBoxLayout;
    auto addButton = [&](const char* name, const std::string& caption, void (RecordsWindow::*run)()) {
        auto* button = new QPushButton(qt(caption), this);
        button->setObjectName(name);
        connect(button, &QPushButton::clicked, this, run);
        commands->addWidget(button);
    };
    addButton("newList", GetLocalString(13676, "&New List"), &RecordsWindow::newList);
    addButton("renameList", GetLocalString(13677, "Re&name List"), &RecordsWindow::renameList);
    addButton("copyList", GetLocalString(13678, "&Copy Into"), &RecordsWindow::copyIntoList);
    addButton("deleteList", GetLocalString(13679, "&Delete List"), &RecordsWindow::deleteList);
    addButton("enterRecord", GetLocalString(13680, "&Add Record"), &RecordsWindow::enterRecord);
    addButton("deleteRecord", GetLocalString(13681, "Delete &Record"), &RecordsWindow::deleteRecord);
    addButton("printList", GetLocalString(13682, "&Print"), &RecordsWindow::printList);
    addButton("exportList", GetLocalString(13683, "&Export"), &RecordsWindow::exportList);
    addButton("importList", GetLocalString(13684, "&Import"), &RecordsWindow::importList);
    body()->addLayout(commands);

    fillChoices(lists_, {"RECNAME"}, [this](QComboBox* box) { fillLists(box); });
    connect(lists_, &QComboBox::currentIndexChanged, this, [this] {
        if (settleChanges()) return showRecords();
        // The unsaved edits stay with the list they were made in.
        const QSignalBlocker block(lists_);
        lists_->setCurrentIndex(lists_->findData(QVariant::fromValue<qlonglong>(shown_)));
    });
    connect(grid_, &QTableWidget::itemChanged, this, [this] { markChanged(); });
    watchTables(this, {"RECORDS", "RECNAME"}, [this] {
        if (!hasChanges()) showRecords();
    });
    if (session().recordList) showList(session().recordList);
    showRecords();
}

void RecordsWindow::fillLists(QComboBox* box) {
    for (const auto& list : LoadRecordLists(session().db())) {
        box->addItem(qt(list.descript), QVariant::fromValue<qlonglong>(list.record));
        box->setItemData(box->count() - 1, QVariant::fromValue<qlonglong>(list.record), kRowKeyRole);
    }
}

std::optional<RecordList> RecordsWindow::shownList() const { return findRecordList(session().db(), shown_); }

std::optional<RecordList> RecordsWindow::requireList() const {
    auto list = shownList();
    if (!list) showMessage(GetLocalString(13539, "You must open a record file first."));
    return list;
}

void RecordsWindow::showList(std::int64_t record) {
    const int index = lists_->findData(QVariant::fromValue<qlonglong>(record));
    if (index >= 0) lists_->setCurrentIndex(index);
}

void RecordsWindow::showRecords() {
    shown_ = lists_->currentIndex() < 0 ? 0 : lists_->currentData().toLongLong();
    const auto list = shownList();
    if (list) session().recordList = list->record;
    kind_->setText(list ? qt((list->indoor() ? GetLocalString(13641, "Indoor") : GetLocalString(13640, "Outdoor")) +
                             ", " + listGroupingName(list->grouping().value_or(ListGrouping::Open)))
                        : QString());
    showRecord([&] {
        grid_->setRowCount(0);
        if (!list) return;
        for (const auto& r : LoadRecords(session().db(), list->record)) {
            const int row = grid_->rowCount();
            grid_->insertRow(row);
            const QVariant values[Columns] = {
                qt(eventName(r.event)), r.distance, qt(r.sex + (r.ir == "R" ? " R" : "")), qt(agesText(r)), qt(r.evSpec),
                qt(FormatMark(r.score, r.event, r.markYm) + (r.timing == "H" ? "h" : "")), qt(r.recText),
                qt(r.affiliation), qt(r.relayNames), qt(r.recMonth), qt(r.recDay), qt(r.recYear)};
            for (int column = 0; column < Columns; ++column)
                grid_->setItem(row, column, gridCell(values[column], column >= Holder));
            grid_->item(row, Event)->setData(kRowIdRole, QVariant::fromValue<qlonglong>(r.rowId));
        }
        grid_->resizeColumnsToContents();
    });
}

bool RecordsWindow::saveRecord() {
    const auto list = shownList();
    if (!list) return true;
    const auto stored = LoadRecords(session().db(), list->record);
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const auto rowId = grid_->item(row, Event)->data(kRowIdRole).toLongLong();
        auto cell = [&](int column) { return utf8(grid_->item(row, column)->text().trimmed()); };
        if (impossibleDate(cell(Month), cell(Day), cell(Year))) {
            grid_->setCurrentCell(row, Month);
            showMessage(GetLocalString(13685, "Illegal Date"));
            return false;
        }
        for (auto r : stored) {
            if (r.rowId != rowId) continue;
            const RecordRow before = r;
            r.recText = cell(Holder);
            r.affiliation = cell(Affiliation);
            r.relayNames = cell(RelayNames);
            r.recMonth = cell(Month);
            r.recDay = cell(Day);
            r.recYear = cell(Year);
            if (std::tie(r.recText, r.affiliation, r.relayNames, r.recMonth, r.recDay, r.recYear) !=
                    std::tie(before.recText, before.affiliation, before.relayNames, before.recMonth, before.recDay,
                             before.recYear) &&
                !UpdateRecordRow(session().db(), r))
                return false;
        }
    }
    return true;
}

void RecordsWindow::newList() {
    if (!settleChanges()) return;
    RecordListDialog dialog({0, "", "", "O", ""}, this);
    if (dialog.exec() == QDialog::Accepted) showList(dialog.savedList());
}

void RecordsWindow::renameList() {
    const auto list = requireList();
    if (!list || !settleChanges()) return;
    RecordListDialog dialog(*list, this);
    dialog.exec();
}

void RecordsWindow::copyIntoList() {
    const auto target = requireList();
    if (!target || !settleChanges()) return;
    QStringList names;
    std::vector<std::int64_t> keys;
    for (const auto& list : LoadRecordLists(session().db()))
        if (list.record != target->record) {
            names << qt(list.descript + (list.indoor() ? " (I)" : " (O)"));
            keys.push_back(list.record);
        }
    bool chosen = false;
    const QString name = QInputDialog::getItem(this, qt(GetLocalString(13686, "Copy Records")),
                                               qt(GetLocalString(13687, "Copy the records of")), names, 0, false, &chosen);
    if (!chosen || names.indexOf(name) < 0) return;
    if (const auto copied = CopyRecordList(session().db(), keys[static_cast<std::size_t>(names.indexOf(name))], target->record))
        showMessage(std::to_string(*copied) + GetLocalString(13688, " records copied."), {}, Icon::Information);
}

void RecordsWindow::deleteList() {
    const auto list = requireList();
    if (list) DeleteRecordList(session().db(), list->record);
}

void RecordsWindow::enterRecord() {
    const auto list = requireList();
    if (!list || !settleChanges()) return;
    RecordEntryDialog dialog(*list, this);
    dialog.exec();
}

void RecordsWindow::deleteRecord() {
    const auto list = requireList();
    if (!list) return;
    if (grid_->rowCount() == 0 || grid_->currentRow() < 0) {
        showMessage(GetLocalString(13689, "No Record has been added yet."));
        return;
    }
    const auto rowId = grid_->item(grid_->currentRow(), Event)->data(kRowIdRole).toLongLong();
    if (askYesNo(GetLocalString(13690, "Delete the selected record ?"))) DeleteRecordRow(session().db(), rowId);
}

void RecordsWindow::printList() {
    const auto list = requireList();
    if (list) showRecordListReport(list->record, std::nullopt);
}

void RecordsWindow::exportList() {
    const auto list = requireList();
    if (!list) return;
    if (const auto folder = chooseFolder(this, GetLocalString(13691, "Export Records to"))) ExportRecords(session().db(), list->record, *folder);
}

void RecordsWindow::importList() {
    if (!settleChanges()) return;
    const auto file = chooseFileToOpen(this, GetLocalString(13692, "Import Records"),
                                       GetLocalString(13693, "Records Files (*.tcl *.TCL)"));
    if (!file) return;
    const auto name = recordsFileName(*file);
    std::optional<std::string> newName;
    if (name) {
        bool ok = false;
        const QString typed = QInputDialog::getText(
            this, qt(GetLocalString(13692, "Import Records")),
            qt(GetLocalString(13694, "You can change the Record Name or Description  before importing.  The name is what") +
               GetLocalString(13695, " StrideKeeper will use for this record.")),
            QLineEdit::Normal, qt(name->name), &ok);
        if (!ok) return;
        newName = utf8(typed.trimmed());
    }
    ImportRecords(session().db(), *file, newName);
}

}  // namespace sk::gui
