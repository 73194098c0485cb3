#include "gui/lists/record_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/domain/event_codes.h"
#include "core/i18n/local_string.h"
#include "gui/dialog_fields.h"
#include "gui/text.h"

namespace sk::gui {
namespace {

QLineEdit* sizedEdit(QWidget* parent, int size, const std::string& text = {}) {
    auto* edit = new QLineEdit(qt(text), parent);
    edit->setMaxLength(size);
    return edit;
}

std::vector<std::pair<QString, QString>> groupingChoices() {
    std::vector<std::pair<QString, QString>> choices;
    for (auto grouping : {ListGrouping::Open, ListGrouping::AgeGroups, ListGrouping::Bracket, ListGrouping::Division})
        choices.emplace_back(qt(listGroupingName(grouping)), qt(listGroupingCode(grouping)));
    return choices;
}

}  // namespace

void fillEventChoice(QComboBox* box) {
    for (int code = 1; code <= event::kLast; ++code) box->addItem(qt(eventName(code)), code);
}

RecordListDialog::RecordListDialog(RecordList list, QWidget* parent)
    : QDialog(parent),
      list_(std::move(list)),
      name_(sizedEdit(this, 15, list_.descript)),
      outdoor_(new QRadioButton(qt(GetLocalString(13640, "Outdoor")), this)),
      indoor_(new QRadioButton(qt(GetLocalString(13641, "Indoor")), this)),
      grouping_(valueChoice(this, groupingChoices(), list_.ageGroups)),
      flag_(sizedEdit(this, 1, list_.flag)) {
    setWindowTitle(qt(list_.record ? GetLocalString(13642, "Rename Record File") : GetLocalString(13643, "New Record File")));
    setObjectName("recordListDialog");
    name_->setObjectName("name");
    flag_->setObjectName("flag");
    grouping_->setObjectName("grouping");
    outdoor_->setChecked(list_.outdoor == "O");
    indoor_->setChecked(list_.outdoor == "I");
    if (list_.ageGroups.empty()) grouping_->setCurrentIndex(-1);
    auto* kind = new QHBoxLayout;
    kind->addWidget(outdoor_);
    kind->addWidget(indoor_);
    auto* form = new QFormLayout(this);
    form->addRow(qt(GetLocalString(13644, "Record File Name")), name_);
    form->addRow(qt(GetLocalString(13645, "Kind")), kind);
    form->addRow(qt(GetLocalString(13646, "Event Age Grouping")), grouping_);
    form->addRow(qt(GetLocalString(13647, "Flag")), flag_);
    form->addRow(okCancelButtons(this));
}

void RecordListDialog::accept() {
    RecordList edited = list_;
    edited.descript = utf8(name_->text());
    edited.outdoor = outdoor_->isChecked() ? "O" : indoor_->isChecked() ? "I" : "";
    edited.ageGroups = grouping_->currentIndex() < 0 ? "" : chosenValue(grouping_);
    edited.flag = utf8(flag_->text());
    const auto key = SaveRecordList(session().db(), edited);
    if (!key) return;
    list_ = edited;
    list_.record = *key;
    QDialog::accept();
}

RecordEntryDialog::RecordEntryDialog(const RecordList& list, QWidget* parent)
    : QDialog(parent),
      list_(list),
      event_(new QComboBox(this)),
      distance_(sizedEdit(this, 8)),
      unit_(valueChoice(this, {{qt(GetLocalString(13648, "Metric")), "M"}, {qt(GetLocalString(13649, "English")), "E"}},
                        "M")),
      sex_(valueChoice(this, {{qt(GetLocalString(13650, "Male")), "M"}, {qt(GetLocalString(13651, "Female")), "F"}}, "")),
      relay_(checkField(this, GetLocalString(13652, "Relay"), false)),
      lowAge_(numberField(this, 0, 99, 0)),
      highAge_(numberField(this, 0, 99, 99)),
      bracket_(numberField(this, 0, 99, 0)),
      division_(sizedEdit(this, 3)),
      note_(sizedEdit(this, 8)),
      mark_(sizedEdit(this, 12)),
      holder_(sizedEdit(this, 39)),
      affiliation_(sizedEdit(this, 24)),
      relayNames_(sizedEdit(this, 60)),
      month_(sizedEdit(this, 2)),
      day_(sizedEdit(this, 2)),
      year_(sizedEdit(this, 4)) {
    setWindowTitle(qt(GetLocalString(13653, "Record Entry - ") + list_.descript));
    setObjectName("recordEntryDialog");
    fillEventChoice(event_);
    sex_->setCurrentIndex(-1);
    const auto grouping = list_.grouping().value_or(ListGrouping::Open);
    auto* form = new QFormLayout(this);
    form->addRow(qt(GetLocalString(13654, "Event")), event_);
    form->addRow(qt(GetLocalString(13655, "Distance")), distance_);
    form->addRow(qt(GetLocalString(13656, "Unit")), unit_);
    form->addRow(qt(GetLocalString(13657, "Sex")), sex_);
    form->addRow(QString(), relay_);
    if (grouping == ListGrouping::AgeGroups) {
        form->addRow(qt(GetLocalString(13658, "Low Age")), lowAge_);
        form->addRow(qt(GetLocalString(13659, "High Age")), highAge_);
    }
    if (grouping == ListGrouping::Bracket) form->addRow(qt(GetLocalString(13660, "Bracket")), bracket_);
    if (grouping == ListGrouping::Division) form->addRow(qt(GetLocalString(13661, "Division")), division_);
    for (QWidget* hidden : std::initializer_list<QWidget*>{lowAge_, highAge_, bracket_, division_})
        if (!form->labelForField(hidden)) hidden->hide();
    form->addRow(qt(GetLocalString(13662, "Event Note")), note_);
    form->addRow(qt(GetLocalString(13663, "Mark")), mark_);
    form->addRow(qt(GetLocalString(13664, "Record Holder")), holder_);
    form->addRow(qt(GetLocalString(13665, "Affiliation")), affiliation_);
    form->addRow(qt(GetLocalString(13666, "Relay Names")), relayNames_);
    auto* date = new QHBoxLayout;
    for (auto* part : {month_, day_, year_}) date->addWidget(part);
    form->addRow(qt(GetLocalString(13667, "Date (Month Day Year)")), date);
    auto* buttons = okCancelButtons(this);
    auto* find = buttons->addButton(qt(GetLocalString(13668, "&Find in Results")), QDialogButtonBox::ActionRole);
    find->setObjectName("findInResults");
    connect(find, &QPushButton::clicked, this, &RecordEntryDialog::findInResults);
    form->addRow(buttons);
}

std::optional<RecordRow> RecordEntryDialog::entry() const {
    RecordRow row;
    row.record = list_.record;
    row.event = event_->currentData().toInt();
    const auto distance = parseRecordDistance(utf8(distance_->text()), row.event);
    if (!distance && !distance_->text().trimmed().isEmpty()) return std::nullopt;
    row.distance = distance.value_or(0);
    row.eventYm = chosenValue(unit_);
    row.sex = sex_->currentIndex() < 0 ? "" : chosenValue(sex_);
    row.ir = relay_->isChecked() ? "R" : "I";
    row.loAge = lowAge_->value();
    row.hiAge = highAge_->value();
    row.bracket = bracket_->value();
    row.division = utf8(division_->text());
    row.evSpec = utf8(note_->text());
    if (!mark_->text().trimmed().isEmpty()) {
        const auto mark = ParseMark(utf8(mark_->text()), row.event, row.distance, row.eventYm);
        if (!mark) return std::nullopt;
        row.score = mark->mark;
        row.markYm = mark->unit;
        row.timing = mark->timing;
    }
    row.recText = utf8(holder_->text());
    row.affiliation = utf8(affiliation_->text());
    row.relayNames = utf8(relayNames_->text());
    row.recMonth = utf8(month_->text());
    row.recDay = utf8(day_->text());
    row.recYear = utf8(year_->text());
    return row;
}

void RecordEntryDialog::accept() {
    const auto row = entry();
    if (!row || SaveRecordEntry(session().db(), *row) == RecordSaved::Refused) return;
    QDialog::accept();
}

void RecordEntryDialog::findInResults() {
    const auto row = entry();
    if (row && OfferRecordFromResults(session().db(), *row)) QDialog::accept();
}

}  // namespace sk::gui
