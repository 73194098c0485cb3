#include "gui/reports/top_marks_form.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/options.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/domain/event_codes.h"
#include "core/domain/record_lists.h"
#include "core/domain/standard_files.h"
#include "core/i18n/local_string.h"
#include "core/reports/custom_reports.h"
#include "core/reports/top_marks_page.h"
#include "core/reports/top_marks_report.h"
#include "core/screens/browse_lists.h"
#include "gui/dialog_fields.h"
#include "gui/reports/code_choice.h"
#include "gui/file_dialogs.h"
#include "gui/reports/list_report_commands.h"
#include "gui/reports/report_window.h"
#include "gui/text.h"
#include "render/report_fonts.h"

namespace sk::gui {
namespace {

using S = reports::TopMarksSelection;
using Items = std::vector<std::pair<QString, QString>>;

QString anyCaption() { return qt(GetLocalString(12070, "(All)")); }
QString number(long long value) { return QString::number(value); }
std::string numberText(long long value) { return std::to_string(value); }

void choose(QComboBox* box, const std::string& value) {
    const int index = box->findData(qt(value));
    if (index >= 0) box->setCurrentIndex(index);
}

std::string cellText(const Value& cell) {
    const auto* text = std::get_if<std::string>(&cell);
    return text ? *text : std::string();
}

std::optional<std::int64_t> chosenKey(const QComboBox* box) {
    const auto value = chosenValue(box);
    if (value.empty()) return std::nullopt;
    return std::stoll(value);
}

// The selection the form showed last, for the next opening.
S& lastSelection() {
    static S last;
    return last;
}

}  // namespace

TopMarksForm::TopMarksForm(const S& start, QWidget* parent) : QDialog(parent) {
    setObjectName("topMarksForm");
    setWindowTitle(qt(GetLocalString(15601, "Top Marks")));

    // Who.
    kind_ = valueChoice(this,
                        {{qt(GetLocalString(15602, "Individual marks")), number(int(S::Kind::Individual))},
                         {qt(GetLocalString(15603, "Relay marks")), number(int(S::Kind::Relay))},
                         {qt(GetLocalString(15604, "Individual marks including relay legs")),
                          number(int(S::Kind::IncludingRelayLegs))},
                         {qt(GetLocalString(15605, "Relay legs only")), number(int(S::Kind::RelayLegsOnly))}},
                        "0");
    Items teams{{qt(GetLocalString(15606, "(All teams)")), QString()}};
    for (const auto& team : session().teams) teams.emplace_back(qt(team.code + " - " + team.name), number(team.team));
    team_ = valueChoice(this, teams, "");
    group_ = codeChoice(this, 0, anyCaption());
    subGroup_ = codeChoice(this, 1, anyCaption());
    schoolYear_ = codeChoice(this, 2, anyCaption());
    sex_ = valueChoice(this,
                       {{qt(GetLocalString(15607, "Both")), QString()},
                        {qt(GetLocalString(15608, "Women")), "F"},
                        {qt(GetLocalString(15609, "Men")), "M"}},
                       "");
    ageSplit_ = valueChoice(this,
                            {{qt(GetLocalString(15610, "No age groups")), number(int(S::AgeSplit::None))},
                             {qt(GetLocalString(15611, "Report age groups")), number(int(S::AgeSplit::AgeGroups))},
                             {qt(GetLocalString(15612, "One division number")), number(int(S::AgeSplit::Bracket))},
                             {qt(GetLocalString(15613, "One division code")), number(int(S::AgeSplit::Division))}},
                            "0");
    bracket_ = numberField(this, 0, 999, 0);
    division_ = codeChoice(this, 4, anyCaption());
    inactive_ = checkField(this, GetLocalString(15614, "Include inactive athletes"), false);

    // Which events.
    events_ = valueChoice(this,
                          {{qt(GetLocalString(15615, "All events")), number(int(S::Events::All))},
                           {qt(GetLocalString(15616, "Running events")), number(int(S::Events::Running))},
                           {qt(GetLocalString(15617, "Field events")), number(int(S::Events::Field))},
                           {qt(GetLocalString(15618, "One event")), number(int(S::Events::One))}},
                          "0");
    Items eventItems;
    for (int code = 1; code <= event::kLast; ++code) eventItems.emplace_back(qt(fullEventName(code)), number(code));
    event_ = valueChoice(this, eventItems, "1");
    distance_ = new QLineEdit(this);
    distanceMatch_ = valueChoice(this,
                                 {{"=", number(int(S::DistanceMatch::Equal))},
                                  {">=", number(int(S::DistanceMatch::AtLeast))},
                                  {"<=", number(int(S::DistanceMatch::AtMost))}},
                                 "0");

    // Which meets and dates.
    Items meets{{qt(GetLocalString(15619, "(All meets)")), QString()}};
    for (const auto& row : browseMeets(session().db(), {}))
        meets.emplace_back(qt(cellText(row.cells[MeetName]) + "  " + cellText(row.cells[MeetStart])), number(row.key));
    meet_ = valueChoice(this, meets, "");
    meetType_ = codeChoice(this, 3, anyCaption());
    outDoor_ = valueChoice(this,
                           {{qt(GetLocalString(15620, "Indoor and outdoor")), QString()},
                            {qt(GetLocalString(15621, "Indoor")), "I"},
                            {qt(GetLocalString(15622, "Outdoor")), "O"}},
                           "");
    useSince_ = checkField(this, GetLocalString(15623, "Since"), false);
    since_ = optionalDateEdit(this);
    useUntil_ = checkField(this, GetLocalString(15624, "Until"), false);
    until_ = optionalDateEdit(this);
    goals_ = checkField(this, GetLocalString(15625, "Include goals"), false);
    wind_ = valueChoice(this,
                        {{qt(GetLocalString(15626, "All marks")), number(int(S::Wind::Any))},
                         {qt(GetLocalString(15627, "Legal wind only")), number(int(S::Wind::Legal))},
                         {qt(GetLocalString(15628, "Illegal wind or no reading only")), number(int(S::Wind::IllegalOrNone))}},
                        "0");

    // How many.
    top_ = numberField(this, 0, 999, 10);
    top_->setSpecialValueText(qt(GetLocalString(15629, "Every mark")));
    bestOnly_ = checkField(this, GetLocalString(15630, "Best mark only for each athlete"), false);

    // Extras.
    Items standards{{qt(GetLocalString(15631, "(None)")), QString()}, {qt(GetLocalString(15632, "Multiple standards")), "MULT"}};
    for (const auto& file : LoadStandardFiles(session().db()))
        standards.emplace_back(qt(file.stdFile + " - " + file.descript), qt(file.stdFile));
    standards_ = valueChoice(this, standards, "");
    Items records{{qt(GetLocalString(15631, "(None)")), QString()}};
    for (const auto& list : LoadRecordLists(session().db()))
        records.emplace_back(qt(list.descript + (list.indoor() ? " (I)" : " (O)")), number(list.record));
    records_ = valueChoice(this, records, "");
    allRecords_ = checkField(this, GetLocalString(15633, "All record lists"), false);
    splits_ = checkField(this, GetLocalString(15634, "Split times"), false);
    intervalSplits_ = checkField(this, GetLocalString(15635, "Splits as intervals"), false);

    // Layout.
    order_ = valueChoice(this,
                         {{qt(GetLocalString(15636, "By event")), number(int(S::Order::ByEvent))},
                          {qt(GetLocalString(15637, "By name")), number(int(S::Order::ByName))},
                          {qt(GetLocalString(15638, "By event and distance")), number(int(S::Order::ByEventAndDistance))},
                          {qt(GetLocalString(15639, "Record match")), number(int(S::Order::RecordMatch))}},
                         "0");
    columns_ = valueChoice(this, {{"1", "1"}, {"2", "2"}, {"3", "3"}}, "1");
    chronological_ = checkField(this, GetLocalString(15640, "Newest meet first"), false);
    points_ = checkField(this, GetLocalString(15641, "Points"), false);
    namesOnly_ = checkField(this, GetLocalString(15642, "Names only"), false);
    headers_ = checkField(this, GetLocalString(15643, "Headers"), false);
    customOrder_ = checkField(this, GetLocalString(15644, "Custom event order"), false);
    spreadsheet_ = checkField(this, GetLocalString(15645, "Spreadsheet"), false);

    const auto box = [this](const std::string& caption) {
        auto* group = new QGroupBox(qt(caption), this);
        return std::pair{group, new QFormLayout(group)};
    };
    auto [who, whoForm] = box(GetLocalString(15646, "Who"));
    whoForm->addRow(qt(GetLocalString(15647, "&Marks")), kind_);
    whoForm->addRow(qt(GetLocalString(15648, "&Team")), team_);
    whoForm->addRow(qt(GetLocalString(15649, "&Group")), group_);
    whoForm->addRow(qt(GetLocalString(15650, "S&ubgroup")), subGroup_);
    whoForm->addRow(qt(GetLocalString(15651, "School &year")), schoolYear_);
    whoForm->addRow(qt(GetLocalString(15652, "Se&x")), sex_);
    whoForm->addRow(qt(GetLocalString(15653, "&Ages")), ageSplit_);
    whoForm->addRow(qt(GetLocalString(15654, "Division number")), bracket_);
    whoForm->addRow(qt(GetLocalString(15655, "Division code")), division_);
    whoForm->addRow(inactive_);
    auto [which, whichForm] = box(GetLocalString(15656, "Which events"));
    whichForm->addRow(qt(GetLocalString(15657, "&Events")), events_);
    whichForm->addRow(qt(GetLocalString(15658, "Event")), event_);
    auto* distanceRow = new QHBoxLayout;
    distanceRow->addWidget(distanceMatch_);
    distanceRow->addWidget(distance_);
    whichForm->addRow(qt(GetLocalString(15659, "Distance")), distanceRow);
    auto [when, whenForm] = box(GetLocalString(15660, "Which meets and dates"));
    whenForm->addRow(qt(GetLocalString(15661, "M&eet")), meet_);
    whenForm->addRow(qt(GetLocalString(15662, "Meet t&ype")), meetType_);
    whenForm->addRow(qt(GetLocalString(15663, "&Indoor/outdoor")), outDoor_);
    whenForm->addRow(useSince_, since_);
    whenForm->addRow(useUntil_, until_);
    whenForm->addRow(qt(GetLocalString(15664, "&Wind")), wind_);
    whenForm->addRow(goals_);
    auto [many, manyForm] = box(GetLocalString(15665, "How many"));
    manyForm->addRow(qt(GetLocalString(15666, "Top &marks per event")), top_);
    manyForm->addRow(bestOnly_);
    auto [extras, extrasForm] = box(GetLocalString(15667, "Extras"));
    extrasForm->addRow(qt(GetLocalString(15668, "&Standards")), standards_);
    extrasForm->addRow(qt(GetLocalString(15669, "&Records")), records_);
    extrasForm->addRow(allRecords_);
    extrasForm->addRow(splits_, intervalSplits_);
    auto [layout, layoutForm] = box(GetLocalString(15670, "Layout"));
    layoutForm->addRow(qt(GetLocalString(15671, "&Order")), order_);
    layoutForm->addRow(qt(GetLocalString(15672, "&Columns")), columns_);
    layoutForm->addRow(chronological_, points_);
    layoutForm->addRow(namesOnly_, headers_);
    layoutForm->addRow(customOrder_, spreadsheet_);

    auto [savedBox, savedForm] = box(GetLocalString(15673, "Saved reports"));
    saved_ = new QComboBox(this);
    auto* load = new QPushButton(qt(GetLocalString(15674, "&Load")), this);
    auto* save = new QPushButton(qt(GetLocalString(15675, "Sa&ve...")), this);
    auto* remove = new QPushButton(qt(GetLocalString(15676, "&Delete")), this);
    auto* savedRow = new QHBoxLayout;
    savedRow->addWidget(saved_, 1);
    savedRow->addWidget(load);
    savedRow->addWidget(save);
    savedRow->addWidget(remove);
    savedForm->addRow(savedRow);
    connect(load, &QPushButton::clicked, this, [this] { loadChosen(); });
    connect(save, &QPushButton::clicked, this, [this] { saveCurrent(); });
    connect(remove, &QPushButton::clicked, this, [this] { deleteChosen(); });

    auto* buttons = okCancelButtons(this);
    buttons->button(QDialogButtonBox::Ok)->setText(qt(GetLocalString(15677, "&Preview")));
    auto* page = buttons->addButton(qt(GetLocalString(15678, "&HTML Page...")), QDialogButtonBox::ActionRole);
    connect(page, &QPushButton::clicked, this, [this] {
        action_ = Action::Page;
        accept();
    });

    auto* grid = new QGridLayout;
    grid->addWidget(who, 0, 0, 2, 1);
    grid->addWidget(which, 0, 1);
    grid->addWidget(when, 1, 1);
    grid->addWidget(many, 2, 0);
    grid->addWidget(extras, 2, 1);
    grid->addWidget(layout, 3, 0);
    grid->addWidget(savedBox, 3, 1);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addWidget(buttons);
    for (auto* box : {events_, ageSplit_})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { enableDependentFields(); });
    for (auto* check : {useSince_, useUntil_, splits_})
        connect(check, &QCheckBox::toggled, this, [this] { enableDependentFields(); });
    reloadSaved();
    show(start);
}

void TopMarksForm::enableDependentFields() {
    const bool oneEvent = chosenValue(events_) == numberText(int(S::Events::One));
    for (QWidget* field : std::initializer_list<QWidget*>{event_, distance_, distanceMatch_}) field->setEnabled(oneEvent);
    bracket_->setEnabled(chosenValue(ageSplit_) == numberText(int(S::AgeSplit::Bracket)));
    division_->setEnabled(chosenValue(ageSplit_) == numberText(int(S::AgeSplit::Division)));
    since_->setEnabled(useSince_->isChecked());
    until_->setEnabled(useUntil_->isChecked());
    intervalSplits_->setEnabled(splits_->isChecked());
}

void TopMarksForm::show(const S& s) {
    choose(kind_, numberText(int(s.kind)));
    choose(team_, s.team ? numberText(*s.team) : "");
    choose(group_, s.group);
    choose(subGroup_, s.subGroup);
    choose(schoolYear_, s.schoolYear);
    choose(sex_, s.sex);
    choose(ageSplit_, numberText(int(s.ageSplit)));
    bracket_->setValue(s.bracket);
    choose(division_, s.division);
    inactive_->setChecked(s.inactive);
    choose(events_, numberText(int(s.events)));
    if (s.event > 0) choose(event_, numberText(s.event));
    distance_->setText(s.distance ? number(*s.distance) : QString());
    choose(distanceMatch_, numberText(int(s.distanceMatch)));
    choose(meet_, s.meet ? numberText(*s.meet) : "");
    choose(meetType_, s.meetType);
    choose(outDoor_, s.outDoor);
    useSince_->setChecked(s.useSince);
    showDate(since_, s.since);
    useUntil_->setChecked(s.useUntil);
    showDate(until_, s.until);
    goals_->setChecked(s.goals);
    choose(wind_, numberText(int(s.wind)));
    top_->setValue(s.topN);
    bestOnly_->setChecked(s.bestOnly);
    choose(standards_, s.standards);
    choose(records_, s.recordList ? numberText(*s.recordList) : "");
    allRecords_->setChecked(s.allRecords);
    splits_->setChecked(s.splits);
    intervalSplits_->setChecked(s.intervalSplits);
    choose(order_, numberText(int(s.order)));
    choose(columns_, numberText(s.columns));
    chronological_->setChecked(s.chronological);
    points_->setChecked(s.points);
    namesOnly_->setChecked(s.namesOnly);
    headers_->setChecked(s.headers);
    customOrder_->setChecked(s.customOrder);
    spreadsheet_->setChecked(s.spreadsheet);
    enableDependentFields();
}

S TopMarksForm::selection() const {
    S s;
    s.kind = static_cast<S::Kind>(std::stoi(chosenValue(kind_)));
    s.team = chosenKey(team_);
    s.group = chosenValue(group_);
    s.subGroup = chosenValue(subGroup_);
    s.schoolYear = chosenValue(schoolYear_);
    s.sex = chosenValue(sex_);
    s.ageSplit = static_cast<S::AgeSplit>(std::stoi(chosenValue(ageSplit_)));
    s.bracket = bracket_->value();
    s.division = chosenValue(division_);
    s.inactive = inactive_->isChecked();
    s.events = static_cast<S::Events>(std::stoi(chosenValue(events_)));
    s.event = s.events == S::Events::One ? std::stoi(chosenValue(event_)) : 0;
    bool typed = false;
    const auto distance = distance_->text().trimmed().toLongLong(&typed);
    if (typed && s.events == S::Events::One) s.distance = distance;
    s.distanceMatch = static_cast<S::DistanceMatch>(std::stoi(chosenValue(distanceMatch_)));
    s.meet = chosenKey(meet_);
    s.meetType = chosenValue(meetType_);
    s.outDoor = chosenValue(outDoor_);
    s.useSince = useSince_->isChecked();
    s.since = shownDate(since_);
    s.useUntil = useUntil_->isChecked();
    s.until = shownDate(until_);
    s.goals = goals_->isChecked();
    s.wind = static_cast<S::Wind>(std::stoi(chosenValue(wind_)));
    s.topN = top_->value();
    s.bestOnly = bestOnly_->isChecked();
    s.standards = chosenValue(standards_);
    s.recordList = chosenKey(records_);
    s.allRecords = allRecords_->isChecked();
    s.splits = splits_->isChecked();
    s.intervalSplits = intervalSplits_->isChecked();
    s.order = static_cast<S::Order>(std::stoi(chosenValue(order_)));
    s.columns = std::stoi(chosenValue(columns_));
    s.chronological = chronological_->isChecked();
    s.points = points_->isChecked();
    s.namesOnly = namesOnly_->isChecked();
    s.headers = headers_->isChecked();
    s.customOrder = customOrder_->isChecked();
    s.spreadsheet = spreadsheet_->isChecked();
    return s;
}

void TopMarksForm::reloadSaved() {
    saved_->clear();
    for (const auto& name : reports::CustomReportNames(session().db())) saved_->addItem(qt(name), qt(name));
}

void TopMarksForm::saveCurrent() {
    bool ok = false;
    const auto name = QInputDialog::getText(this, windowTitle(), qt(GetLocalString(15679, "Save this report as:")),
                                            QLineEdit::Normal, saved_->currentText(), &ok);
    if (!ok) return;
    if (reports::SaveCustomReport(session().db(), name.trimmed().toStdString(), selection())) {
        reloadSaved();
        saved_->setCurrentIndex(saved_->findData(name.trimmed()));
    }
}

void TopMarksForm::loadChosen() {
    if (saved_->currentIndex() < 0) return;
    if (const auto s = reports::LoadCustomReport(session().db(), saved_->currentData().toString().toStdString())) show(*s);
}

void TopMarksForm::deleteChosen() {
    if (saved_->currentIndex() < 0) return;
    reports::DeleteCustomReport(session().db(), saved_->currentData().toString().toStdString());
    reloadSaved();
}

ReportWindow* showTopMarksReport(const S& selection) {
    return showReport([selection] {
        return reports::PrepareTopMarksReport(session().db(), session().reportDb(), selection, options(), today());
    });
}

ReportWindow* runTopMarksForm(QWidget* parent, bool spreadsheet, bool recordMatch) {
    S start = lastSelection();
    if (spreadsheet) start.spreadsheet = true;
    if (recordMatch) start.order = S::Order::RecordMatch;
    TopMarksForm form(start, parent);
    if (form.exec() != QDialog::Accepted) return nullptr;
    const S selection = lastSelection() = form.selection();
    if (form.action() == TopMarksForm::Action::Preview) return showTopMarksReport(selection);
    if (!session().openReportDb()) return nullptr;
    if (!reports::PrepareTopMarksReport(session().db(), session().reportDb(), selection, options(), today()))
        return nullptr;
    const auto suggested = reports::defaultTopMarksPagePath();
    const auto target = chooseFileToSave(parent, GetLocalString(15680, "Save HTML file as"), "HTML (*.htm)",
                                         suggested.filename().string(), suggested.parent_path());
    if (target)
        reports::SaveTopMarksPage(session().reportDb(), selection.relay(), selection.customOrder, *target,
                                  [](const std::filesystem::path& folder) { return std::filesystem::space(folder).available; });
    return nullptr;
}

}  // namespace sk::gui
