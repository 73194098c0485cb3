#include "gui/lists/standards_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

#include "core/app/options.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/domain/event_codes.h"
#include "core/domain/record_entry.h"
#include "core/util/text.h"
#include "core/i18n/local_string.h"
#include "core/interchange/standards_transfer.h"
#include "gui/data_watch.h"
#include "gui/dialog_fields.h"
#include "gui/file_dialogs.h"
#include "gui/lists/record_dialogs.h"
#include "gui/reports/list_report_commands.h"
#include "gui/setup/grid.h"
#include "gui/text.h"

namespace sk::gui {
namespace {

enum Column { Event, Distance, Sex, Note, LowAge, HighAge, Bracket, Division, Standard, Unit, Columns };
constexpr int kStdRole = Qt::UserRole + 2;

std::vector<std::pair<QString, QString>> groupingChoices() {
    std::vector<std::pair<QString, QString>> choices;
    for (auto grouping : {ListGrouping::Open, ListGrouping::AgeGroups, ListGrouping::Bracket, ListGrouping::Division})
        choices.emplace_back(qt(listGroupingName(grouping)), qt(listGroupingCode(grouping)));
    return choices;
}

// The fields of a new standard file.
class NewStandardDialog : public QDialog {
public:
    explicit NewStandardDialog(QWidget* parent)
        : QDialog(parent),
          name_(new QLineEdit(this)),
          description_(new QLineEdit(this)),
          grouping_(valueChoice(this, groupingChoices(), "")),
          worse_(checkField(this, GetLocalString(13700, "A mark meets the standard when it is worse"), false)) {
        setWindowTitle(qt(GetLocalString(13701, "New Standard")));
        setObjectName("newStandardDialog");
        name_->setObjectName("name");
        name_->setMaxLength(4);
        description_->setMaxLength(25);
        grouping_->setCurrentIndex(-1);
        auto* form = new QFormLayout(this);
        form->addRow(qt(GetLocalString(13702, "Standard Name")), name_);
        form->addRow(qt(GetLocalString(13703, "Description")), description_);
        form->addRow(qt(GetLocalString(13646, "Event Age Grouping")), grouping_);
        form->addRow(QString(), worse_);
        form->addRow(okCancelButtons(this));
    }
    std::string savedName() const { return saved_; }

    void accept() override {
        StandardFile file{utf8(name_->text().trimmed()), utf8(description_->text().trimmed()),
                          grouping_->currentIndex() < 0 ? "" : chosenValue(grouping_), !worse_->isChecked()};
        if (!CreateStandardFile(session().db(), file)) return;
        saved_ = file.stdFile;
        QDialog::accept();
    }

private:
    QLineEdit* name_;
    QLineEdit* description_;
    QComboBox* grouping_;
    QCheckBox* worse_;
    std::string saved_;
};

// The fields of one new standard row.
class StandardRowDialog : public QDialog {
public:
    StandardRowDialog(StandardFile file, QWidget* parent)
        : QDialog(parent),
          file_(std::move(file)),
          event_(new QComboBox(this)),
          distance_(new QLineEdit(this)),
          unit_(valueChoice(this, {{qt(GetLocalString(13648, "Metric")), "M"}, {qt(GetLocalString(13649, "English")), "E"}},
                            "M")),
          sex_(valueChoice(this, {{qt(GetLocalString(13650, "Male")), "M"}, {qt(GetLocalString(13651, "Female")), "F"}},
                           "")),
          relay_(checkField(this, GetLocalString(13652, "Relay"), false)),
          lowAge_(numberField(this, 0, 99, 0)),
          highAge_(numberField(this, 0, 99, 99)),
          bracket_(numberField(this, 0, 99, 0)),
          division_(new QLineEdit(this)),
          note_(new QLineEdit(this)),
          mark_(new QLineEdit(this)) {
        setWindowTitle(qt(GetLocalString(13704, "Add Standard - ") + file_.stdFile));
        setObjectName("standardRowDialog");
        fillEventChoice(event_);
        sex_->setCurrentIndex(-1);
        division_->setMaxLength(3);
        note_->setMaxLength(12);
        auto* form = new QFormLayout(this);
        form->addRow(qt(GetLocalString(13654, "Event")), event_);
        form->addRow(qt(GetLocalString(13655, "Distance")), distance_);
        form->addRow(qt(GetLocalString(13656, "Unit")), unit_);
        form->addRow(qt(GetLocalString(13657, "Sex")), sex_);
        form->addRow(QString(), relay_);
        form->addRow(qt(GetLocalString(13658, "Low Age")), lowAge_);
        form->addRow(qt(GetLocalString(13659, "High Age")), highAge_);
        form->addRow(qt(GetLocalString(13660, "Bracket")), bracket_);
        form->addRow(qt(GetLocalString(13661, "Division")), division_);
        form->addRow(qt(GetLocalString(13662, "Event Note")), note_);
        form->addRow(qt(GetLocalString(13705, "Standard")), mark_);
        form->addRow(okCancelButtons(this));
    }

    void accept() override {
        StandardRow row;
        row.event = event_->currentData().toInt();
        const auto distance = parseRecordDistance(utf8(distance_->text()), row.event);
        if (!distance && !distance_->text().trimmed().isEmpty()) return;
        row.distance = distance.value_or(0);
        row.sex = sex_->currentIndex() < 0 ? "" : chosenValue(sex_);
        row.ir = relay_->isChecked() ? "R" : "I";
        row.loAge = lowAge_->value();
        row.hiAge = highAge_->value();
        row.bracket = bracket_->value();
        row.division = utf8(division_->text().trimmed());
        row.evSpec = utf8(note_->text().trimmed());
        row.english = chosenValue(unit_);
        if (!mark_->text().trimmed().isEmpty()) {
            const auto mark = ParseMark(utf8(mark_->text()), row.event, row.distance, row.english);
            if (!mark) return;
            row.score = mark->mark;
            row.english = mark->unit;
        }
        if (AddStandardRow(session().db(), file_.stdFile, row)) QDialog::accept();
    }

private:
    StandardFile file_;
    QComboBox* event_;
    QLineEdit* distance_;
    QComboBox* unit_;
    QComboBox* sex_;
    QCheckBox* relay_;
    QSpinBox* lowAge_;
    QSpinBox* highAge_;
    QSpinBox* bracket_;
    QLineEdit* division_;
    QLineEdit* note_;
    QLineEdit* mark_;
};

}  // namespace

StandardsWindow::StandardsWindow(QWidget* parent)
    : RecordWindow(parent),
      files_(new QComboBox(this)),
      kind_(new QLabel(this)),
      grid_(makeGrid({qt(GetLocalString(13654, "Event")), qt(GetLocalString(13655, "Distance")),
                      qt(GetLocalString(13657, "Sex")), qt(GetLocalString(13662, "Event Note")),
                      qt(GetLocalString(13658, "Low Age")), qt(GetLocalString(13659, "High Age")),
                      qt(GetLocalString(13660, "Bracket")), qt(GetLocalString(13661, "Division")),
                      qt(GetLocalString(13705, "Standard")), qt(GetLocalString(13656, "Unit"))},
                     this)) {
    setWindowTitle(qt(GetLocalString(13706, "Standards")));
    setObjectName("standardsWindow");
    files_->setObjectName("standardFile");
    grid_->setObjectName("standards");
    grid_->setItemDelegateForColumn(LowAge, new AgeDelegate(grid_));
    grid_->setItemDelegateForColumn(HighAge, new AgeDelegate(grid_));
    grid_->setItemDelegateForColumn(Standard, new SizedTextDelegate(12, grid_));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(qt(GetLocalString(13707, "Standard File")), this));
    top->addWidget(files_, 1);
    top->addWidget(kind_);
    body()->addLayout(top);
    body()->addWidget(grid_);

    auto* commands = new QHBoxLayout;
    auto addButton = [&](const char* name, const std::string& caption, void (StandardsWindow::*run)()) {
        auto* button = new QPushButton(qt(caption), this);
        button->setObjectName(name);
        connect(button, &QPushButton::clicked, this, run);
        commands->addWidget(button);
    };
    addButton("newFile", GetLocalString(13708, "&New Standard"), &StandardsWindow::newFile);
    addButton("copyFile", GetLocalString(13709, "&Copy From"), &StandardsWindow::copyFromFile);
    addButton("deleteFile", GetLocalString(13710, "&Delete Standard"), &StandardsWindow::deleteFile);
    addButton("addRow", GetLocalString(13711, "&Add Row"), &StandardsWindow::addRow);
    addButton("deleteRow", GetLocalString(13712, "Delete &Row"), &StandardsWindow::deleteRow);
    addButton("printFile", GetLocalString(13682, "&Print"), &StandardsWindow::printFile);
    addButton("exportFile", GetLocalString(13683, "&Export"), &StandardsWindow::exportFile);
    addButton("importFile", GetLocalString(13684, "&Import"), &StandardsWindow::importFile);
    body()->addLayout(commands);

    fillChoices(files_, {"STDNAME"}, [](QComboBox* box) {
        for (const auto& file : LoadStandardFiles(session().db()))
            box->addItem(qt(file.stdFile + " - " + file.descript), qt(file.stdFile));
    });
    connect(files_, &QComboBox::currentIndexChanged, this, [this] {
        if (settleChanges()) return showRows();
        // The unsaved edits stay with the file they were made in.
        const QSignalBlocker block(files_);
        files_->setCurrentIndex(files_->findData(qt(shown_)));
    });
    connect(grid_, &QTableWidget::itemChanged, this, [this] { markChanged(); });
    watchTables(this, {"STDNAME"}, [this] {
        if (!hasChanges()) showRows();
    });
    if (!session().standardList.empty()) showFile(session().standardList);
    showRows();
}

std::optional<StandardFile> StandardsWindow::shownFile() const {
    if (shown_.empty()) return std::nullopt;
    return findStandardFile(session().db(), shown_);
}

std::optional<StandardFile> StandardsWindow::requireFile() const {
    auto file = shownFile();
    if (!file) showMessage(GetLocalString(13572, "Please select a standard or create a new standard."));
    return file;
}

void StandardsWindow::showFile(const std::string& name) {
    const int index = files_->findData(qt(name));
    if (index >= 0) files_->setCurrentIndex(index);
}

void StandardsWindow::showRows() {
    shown_ = files_->currentIndex() < 0 ? std::string() : utf8(files_->currentData().toString());
    const auto file = shownFile();
    if (file && !sameName(file->stdFile, kMultipleStandards)) session().standardList = file->stdFile;
    kind_->setText(file ? qt(listGroupingName(file->grouping().value_or(ListGrouping::Open)) + ", " +
                             (file->betterThan ? GetLocalString(13713, "better than") : GetLocalString(13714, "worse than")))
                        : QString());
    showRecord([&] {
        grid_->setRowCount(0);
        if (!file) return;
        for (const auto& r : LoadStandardRows(session().db(), file->stdFile)) {
            const int row = grid_->rowCount();
            grid_->insertRow(row);
            const QVariant values[Columns] = {qt(eventName(r.event)), r.distance, qt(r.sex + (r.ir == "R" ? " R" : "")),
                                              qt(r.evSpec), r.loAge, r.hiAge, r.bracket, qt(r.division),
                                              qt(FormatMark(r.score, r.event, r.english)), qt(r.english)};
            for (int column = 0; column < Columns; ++column)
                grid_->setItem(row, column, gridCell(values[column], column == LowAge || column == HighAge || column == Standard));
            grid_->item(row, Event)->setData(kStdRole, QVariant::fromValue<qlonglong>(r.std));
        }
        grid_->resizeColumnsToContents();
    });
}

bool StandardsWindow::saveRecord() {
    const auto file = shownFile();
    if (!file) return true;
    const auto stored = LoadStandardRows(session().db(), file->stdFile);
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const auto key = grid_->item(row, Event)->data(kStdRole).toLongLong();
        const auto found = std::find_if(stored.begin(), stored.end(), [&](const StandardRow& r) { return r.std == key; });
        if (found == stored.end()) continue;
        StandardRow edited = *found;
        edited.loAge = grid_->item(row, LowAge)->data(Qt::EditRole).toInt();
        edited.hiAge = grid_->item(row, HighAge)->data(Qt::EditRole).toInt();
        const std::string typed = utf8(grid_->item(row, Standard)->text().trimmed());
        if (typed != FormatMark(found->score, found->event, found->english)) {
            const auto mark = ParseMark(typed, found->event, found->distance, found->english);
            if (!mark || mark->mark == 0) {
                showMessage(GetLocalString(13574, "Could not update standard."));
                return false;
            }
            edited.score = mark->mark;
        }
        if ((edited.loAge != found->loAge || edited.hiAge != found->hiAge || edited.score != found->score) &&
            !UpdateStandardRow(session().db(), file->stdFile, edited))
            return false;
    }
    return true;
}

void StandardsWindow::newFile() {
    if (!settleChanges()) return;
    NewStandardDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted) showFile(dialog.savedName());
}

void StandardsWindow::copyFromFile() {
    const auto target = requireFile();
    if (!target || !settleChanges()) return;
    QStringList names;
    for (const auto& file : LoadStandardFiles(session().db()))
        if (file.stdFile != target->stdFile) names << qt(file.stdFile);
    bool chosen = false;
    const QString name = QInputDialog::getItem(this, qt(GetLocalString(13715, "Copy Standards")),
                                               qt(GetLocalString(13716, "Copy the standards of")), names, 0, false, &chosen);
    if (chosen && !name.isEmpty()) CopyStandards(session().db(), utf8(name), target->stdFile);
}

void StandardsWindow::deleteFile() {
    const auto file = requireFile();
    if (file) DeleteStandardFile(session().db(), file->stdFile);
}

void StandardsWindow::addRow() {
    const auto file = requireFile();
    if (!file || !settleChanges()) return;
    StandardRowDialog dialog(*file, this);
    dialog.exec();
}

void StandardsWindow::deleteRow() {
    const auto file = requireFile();
    if (!file) return;
    if (grid_->rowCount() == 0 || grid_->currentRow() < 0) {
        showMessage(GetLocalString(13717, "No Standard has been added yet."));
        return;
    }
    const auto key = grid_->item(grid_->currentRow(), Event)->data(kStdRole).toLongLong();
    if (askYesNo(GetLocalString(13718, "Delete the selected standard ?"))) DeleteStandardRow(session().db(), file->stdFile, key);
}

void StandardsWindow::printFile() {
    const auto file = requireFile();
    if (file) showStandardsReport(file->stdFile);
}

void StandardsWindow::exportFile() {
    const auto file = requireFile();
    if (!file) return;
    if (const auto folder = chooseFolder(this, GetLocalString(13719, "Export Standards to")))
        ExportStandards(session().db(), file->stdFile, *folder);
}

void StandardsWindow::importFile() {
    if (!settleChanges()) return;
    const auto file = chooseFileToOpen(this, GetLocalString(13720, "Import Standards"),
                                       GetLocalString(13721, "Standards Files (*.tcl *.TCL *.zip *.ZIP)"));
    if (!file) return;
    const auto name = standardsFileName(*file);
    std::optional<std::string> newName;
    if (name) {
        bool ok = false;
        const QString typed = QInputDialog::getText(this, qt(GetLocalString(13720, "Import Standards")),
                                                    qt(GetLocalString(13702, "Standard Name")), QLineEdit::Normal,
                                                    qt(*name), &ok);
        if (!ok) return;
        newName = utf8(typed.trimmed());
    }
    ImportStandards(session().db(), *file, newName);
}

MultipleStandardsDialog::MultipleStandardsDialog(QWidget* parent)
    : QDialog(parent), grouping_(valueChoice(this, groupingChoices(), "")), files_(new QListWidget(this)) {
    setWindowTitle(qt(GetLocalString(13722, "Multiple Standards")));
    setObjectName("multipleStandardsDialog");
    grouping_->setObjectName("grouping");
    files_->setObjectName("files");
    for (const auto& name : options().stan)
        if (!name.empty()) chosen_.push_back(name);
    if (!chosen_.empty())
        if (const auto first = findStandardFile(session().db(), chosen_.front()))
            grouping_->setCurrentIndex(grouping_->findData(qt(first->ageGroups)));
    auto* form = new QFormLayout(this);
    form->addRow(qt(GetLocalString(13646, "Event Age Grouping")), grouping_);
    form->addRow(files_);
    form->addRow(okCancelButtons(this));
    connect(grouping_, &QComboBox::currentIndexChanged, this, [this] {
        chosen_.clear();
        showFiles();
    });
    connect(files_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const std::string name = utf8(item->data(Qt::UserRole).toString());
        const auto at = std::find(chosen_.begin(), chosen_.end(), name);
        if (item->checkState() == Qt::Checked && at == chosen_.end()) {
            if (chosen_.size() == kMostMultipleStandards) {
                showMessage(GetLocalString(13578, "You may only select 5 Standards."));
                const QSignalBlocker block(files_);
                item->setCheckState(Qt::Unchecked);
                return;
            }
            chosen_.push_back(name);
        }
        if (item->checkState() == Qt::Unchecked && at != chosen_.end()) chosen_.erase(at);
    });
    showFiles();
}

void MultipleStandardsDialog::showFiles() {
    const QSignalBlocker block(files_);
    files_->clear();
    const auto grouping = listGroupingFromCode(chosenValue(grouping_));
    if (!grouping) return;
    for (const auto& file : standardFilesForGrouping(session().db(), *grouping)) {
        auto* item = new QListWidgetItem(qt(file.stdFile + " - " + file.descript), files_);
        item->setData(Qt::UserRole, qt(file.stdFile));
        const bool on = std::find(chosen_.begin(), chosen_.end(), file.stdFile) != chosen_.end();
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

std::vector<std::string> MultipleStandardsDialog::chosen() const { return chosen_; }

void MultipleStandardsDialog::accept() {
    if (SaveMultipleStandards(session().db(), chosen_)) QDialog::accept();
}

}  // namespace sk::gui
