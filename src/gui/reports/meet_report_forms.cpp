#include "gui/reports/meet_report_forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSpinBox>

#include "core/app/options.h"
#include "core/app/session.h"
#include "core/domain/event_codes.h"
#include "core/domain/standard_files.h"
#include "core/i18n/local_string.h"
#include "core/util/date_text.h"
#include "gui/dialog_fields.h"
#include "gui/reports/code_choice.h"
#include "gui/reports/list_report_commands.h"
#include "gui/reports/report_choices.h"
#include "gui/text.h"

namespace sk::gui {
namespace {

using Items = std::vector<std::pair<QString, QString>>;

// The meets on file, newest first, without the goal meets.
Items meetItems() {
    Items meets;
    auto st = session().db().query(
        "SELECT MEET, MNAME, START FROM MEET WHERE COALESCE(MTYPE, '') <> 'G' ORDER BY START DESC, MNAME");
    while (st.step()) {
        const auto start = st.date(2);
        meets.emplace_back(qt(st.text(1) + (start ? "  " + mediumDateText(*start) : std::string())),
                           QString::number(st.int64(0)));
    }
    return meets;
}

std::optional<std::int64_t> keyOf(const std::string& value) {
    return value.empty() ? std::nullopt : std::optional<std::int64_t>(std::stoll(value));
}

// A spin box whose lowest value stands for "no choice".
QSpinBox* optionalNumber(QWidget* parent, int highest) {
    auto* box = numberField(parent, 0, highest, 0);
    box->setSpecialValueText(anyCaption());
    return box;
}

std::optional<int> chosenNumber(const QSpinBox* box) {
    return box->value() == 0 ? std::nullopt : std::optional<int>(box->value());
}

QComboBox* eventChoice(QWidget* parent) {
    Items events{{anyCaption(), QString()}};
    for (int code = 1; code <= 32; ++code)
        if (!isRelayEvent(code)) events.emplace_back(qt(fullEventName(code)), QString::number(code));
    return valueChoice(parent, events, "");
}

}  // namespace

void ResultSelectionFields::addTo(QWidget* parent, QFormLayout* form, bool period) {
    team = teamChoice(parent);
    sex = sexChoice(parent);
    group = codeChoice(parent, 0, anyCaption());
    subGroup = codeChoice(parent, 1, anyCaption());
    schoolYear = codeChoice(parent, 2, anyCaption());
    event = eventChoice(parent);
    inactive = checkField(parent, GetLocalString(16200, "Include &inactive athletes"), false);
    form->addRow(qt(GetLocalString(12081, "&Team")), team);
    form->addRow(qt(GetLocalString(12085, "Se&x")), sex);
    form->addRow(qt(GetLocalString(12082, "&Group")), group);
    form->addRow(qt(GetLocalString(12083, "&Subgroup")), subGroup);
    form->addRow(qt(GetLocalString(12084, "School &Year")), schoolYear);
    form->addRow(qt(GetLocalString(16201, "&Event")), event);
    if (period) {
        since = optionalDateEdit(parent);
        until = optionalDateEdit(parent);
        meetType = codeChoice(parent, 3, anyCaption());
        form->addRow(qt(GetLocalString(16202, "Since")), since);
        form->addRow(qt(GetLocalString(16203, "Until")), until);
        form->addRow(qt(GetLocalString(16204, "Meet T&ype")), meetType);
    }
    form->addRow(inactive);
}

reports::ResultSelection ResultSelectionFields::selection() const {
    reports::ResultSelection s;
    s.team = keyOf(chosenValue(team));
    s.sex = chosenValue(sex);
    s.group = chosenValue(group);
    s.subGroup = chosenValue(subGroup);
    s.schoolYear = chosenValue(schoolYear);
    if (const auto code = chosenValue(event); !code.empty()) s.event = std::stoi(code);
    if (since) s.since = shownDate(since);
    if (until) s.until = shownDate(until);
    if (meetType) s.meetType = chosenValue(meetType);
    s.includeInactive = inactive->isChecked();
    return s;
}

MeetResultsForm::MeetResultsForm(reports::MeetReport report, QWidget* parent) : QDialog(parent) {
    setWindowTitle(qt(GetLocalString(16205, "Meet Results")));
    using R = reports::MeetReport;
    const std::pair<R, std::string> kinds[] = {
        {R::IndividualByEvent, GetLocalString(16206, "Individual results by event")},
        {R::IndividualByName, GetLocalString(16207, "Individual results by name")},
        {R::IndividualOnePage, GetLocalString(16208, "Individual results, one page per athlete")},
        {R::Relays, GetLocalString(16209, "Relay results")},
        {R::Both, GetLocalString(16210, "Individual and relay results")},
        {R::MultipleMeets, GetLocalString(16211, "Several meets side by side")},
        {R::AwardLabels, GetLocalString(16212, "Award labels")},
        {R::ParticipationLabels, GetLocalString(16213, "Participation labels")},
        {R::ImprovementLabels, GetLocalString(16214, "Improvement labels")},
    };
    Items items;
    for (const auto& [kind, caption] : kinds) items.emplace_back(qt(caption), QString::number(int(kind)));
    report_ = valueChoice(this, items, std::to_string(int(report)));
    meets_ = new QListWidget(this);
    meets_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const auto& [caption, key] : meetItems()) {
        auto* item = new QListWidgetItem(caption, meets_);
        item->setData(Qt::UserRole, key);
    }
    if (meets_->count() > 0) meets_->setCurrentRow(0);
    session_ = optionalNumber(this, 99);
    firstEvent_ = optionalNumber(this, 999);
    lastEvent_ = optionalNumber(this, 999);
    places_ = numberField(this, 1, 99, 3);
    personalBests_ = checkField(this, GetLocalString(16215, "&Personal bests only"), false);
    placedOnly_ = checkField(this, GetLocalString(16216, "Placed competitors &only"), false);
    intervalSplits_ = checkField(this, GetLocalString(16217, "Splits as &intervals"), false);
    Items files{{qt(GetLocalString(16218, "(None)")), QString()}};
    for (const auto& file : LoadStandardFiles(session().db()))
        files.emplace_back(qt(file.stdFile + " - " + file.descript), qt(file.stdFile));
    standards_ = valueChoice(this, files, "");

    auto* form = new QFormLayout(this);
    form->addRow(qt(GetLocalString(12080, "&Report")), report_);
    form->addRow(qt(GetLocalString(16219, "&Meets")), meets_);
    fields_.addTo(this, form, false);
    form->addRow(qt(GetLocalString(16220, "Sessio&n")), session_);
    form->addRow(qt(GetLocalString(16221, "Event numbers &from")), firstEvent_);
    form->addRow(qt(GetLocalString(16222, "Event numbers t&o")), lastEvent_);
    form->addRow(qt(GetLocalString(16223, "&Places for awards")), places_);
    form->addRow(qt(GetLocalString(16224, "Stan&dards")), standards_);
    form->addRow(personalBests_);
    form->addRow(placedOnly_);
    form->addRow(intervalSplits_);
    form->addRow(okCancelButtons(this));
}

reports::MeetReport MeetResultsForm::report() const {
    return static_cast<reports::MeetReport>(std::stoi(chosenValue(report_)));
}

reports::MeetResultsChoice MeetResultsForm::choice() const {
    reports::MeetResultsChoice c;
    for (int row = 0; row < meets_->count(); ++row)
        if (meets_->item(row)->isSelected()) c.meets.push_back(meets_->item(row)->data(Qt::UserRole).toLongLong());
    if (report() != reports::MeetReport::MultipleMeets && c.meets.size() > 1) c.meets.resize(1);
    c.selection = fields_.selection();
    c.session = chosenNumber(session_);
    c.firstEvent = chosenNumber(firstEvent_);
    c.lastEvent = chosenNumber(lastEvent_);
    c.places = places_->value();
    c.personalBestsOnly = personalBests_->isChecked();
    c.placedOnly = placedOnly_->isChecked();
    c.intervalSplits = intervalSplits_->isChecked();
    c.standards = chosenValue(standards_);
    return c;
}

WinLossForm::WinLossForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(qt(GetLocalString(16152, "Meet Win/Loss Report")));
    since_ = optionalDateEdit(this);
    until_ = optionalDateEdit(this);
    meetType_ = codeChoice(this, 3, anyCaption());
    kind_ = valueChoice(this,
                        {{anyCaption(), QString()},
                         {qt(GetLocalString(16225, "Track and field")), "T"},
                         {qt(GetLocalString(16226, "Cross country")), "C"},
                         {qt(GetLocalString(16227, "Road race")), "R"}},
                        "");
    course_ = valueChoice(this,
                          {{anyCaption(), QString()},
                           {qt(GetLocalString(16228, "Outdoor")), "O"},
                           {qt(GetLocalString(16229, "Indoor")), "I"}},
                          "");
    using Sex = reports::WinLossChoice::Sex;
    using Order = reports::WinLossChoice::Order;
    sex_ = valueChoice(this,
                       {{qt(GetLocalString(16230, "Combined")), QString::number(int(Sex::Combined))},
                        {qt(GetLocalString(16231, "Men only")), QString::number(int(Sex::Men))},
                        {qt(GetLocalString(16232, "Women only")), QString::number(int(Sex::Women))}},
                       std::to_string(int(Sex::Combined)));
    order_ = valueChoice(this,
                         {{qt(GetLocalString(16233, "Date ascending")), QString::number(int(Order::DateAscending))},
                          {qt(GetLocalString(16234, "Date descending")), QString::number(int(Order::DateDescending))},
                          {qt(GetLocalString(16235, "Name")), QString::number(int(Order::Name))}},
                         std::to_string(int(Order::DateAscending)));
    auto* form = new QFormLayout(this);
    form->addRow(qt(GetLocalString(16202, "Since")), since_);
    form->addRow(qt(GetLocalString(16203, "Until")), until_);
    form->addRow(qt(GetLocalString(16204, "Meet T&ype")), meetType_);
    form->addRow(qt(GetLocalString(16236, "Meet &Kind")), kind_);
    form->addRow(qt(GetLocalString(16237, "&Indoor/Outdoor")), course_);
    form->addRow(qt(GetLocalString(16238, "&Places of")), sex_);
    form->addRow(qt(GetLocalString(16239, "&Order")), order_);
    form->addRow(okCancelButtons(this));
}

reports::WinLossChoice WinLossForm::choice() const {
    reports::WinLossChoice c;
    c.since = shownDate(since_);
    c.until = shownDate(until_);
    c.meetType = chosenValue(meetType_);
    c.meetKind = chosenValue(kind_);
    c.outdoor = chosenValue(course_);
    c.sex = static_cast<reports::WinLossChoice::Sex>(std::stoi(chosenValue(sex_)));
    c.order = static_cast<reports::WinLossChoice::Order>(std::stoi(chosenValue(order_)));
    return c;
}

HighPointForm::HighPointForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(qt(GetLocalString(16133, "High Point Report")));
    loaded_ = reports::GetStoredPoints(session().db()).value_or(reports::PlacePoints{});
    basis_ = valueChoice(this,
                         {{qt(GetLocalString(16240, "Points stored with the results")), "S"},
                          {qt(GetLocalString(16241, "Points for places")), "P"}},
                         loaded_.byPlace ? "P" : "S");
    auto* places = new QWidget(this);
    auto* row = new QHBoxLayout(places);
    row->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < places_.size(); ++i) {
        places_[i] = numberField(places, 0, 999, loaded_.points[i]);
        places_[i]->setToolTip(qt(GetLocalString(16242, "Points for place ") + std::to_string(i + 1)));
        row->addWidget(places_[i]);
    }
    quarter_ = checkField(this, GetLocalString(16243, "Include Relay Points (1/4 per runner)"), false);
    full_ = checkField(this, GetLocalString(16244, "Include Full Relay Points for each runner"), false);
    // At most one of the two: ticking one clears the other.
    connect(quarter_, &QCheckBox::toggled, this, [this](bool on) {
        if (on) full_->setChecked(false);
    });
    connect(full_, &QCheckBox::toggled, this, [this](bool on) {
        if (on) quarter_->setChecked(false);
    });
    topN_ = optionalNumber(this, 9999);
    auto* form = new QFormLayout(this);
    fields_.addTo(this, form, true);
    form->addRow(qt(GetLocalString(16245, "&Based on")), basis_);
    form->addRow(qt(GetLocalString(16246, "Points for places 1 to 10")), places);
    form->addRow(quarter_);
    form->addRow(full_);
    form->addRow(qt(GetLocalString(16247, "&Number of athletes")), topN_);
    form->addRow(okCancelButtons(this));
}

reports::HighPointChoice HighPointForm::choice() const {
    reports::HighPointChoice c;
    c.selection = fields_.selection();
    c.places.byPlace = chosenValue(basis_) == "P";
    for (std::size_t i = 0; i < places_.size(); ++i) c.places.points[i] = places_[i]->value();
    c.relay = quarter_->isChecked() ? reports::RelayPoints::Quarter
              : full_->isChecked()  ? reports::RelayPoints::Full
                                    : reports::RelayPoints::None;
    c.topN = topN_->value();
    return c;
}

void HighPointForm::savePlaces() const {
    const auto places = choice().places;
    if (places.points != loaded_.points || places.byPlace != loaded_.byPlace)
        reports::SaveStoredPoints(session().db(), places);
}

CombinedForm::CombinedForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(qt(GetLocalString(16164, "Multi-Event Report with Sub-Events ")));
    Items meets{{anyCaption(), QString()}};
    for (auto& item : meetItems()) meets.push_back(std::move(item));
    meet_ = valueChoice(this, meets, "");
    topN_ = optionalNumber(this, 9999);
    order_ = valueChoice(this,
                         {{qt(GetLocalString(16248, "By event")), "E"}, {qt(GetLocalString(16249, "By name")), "N"}},
                         "E");
    auto* form = new QFormLayout(this);
    fields_.addTo(this, form, true);
    form->addRow(qt(GetLocalString(16250, "M&eet")), meet_);
    form->addRow(qt(GetLocalString(16251, "Number of &Top Marks")), topN_);
    form->addRow(qt(GetLocalString(16239, "&Order")), order_);
    form->addRow(okCancelButtons(this));
}

reports::CombinedChoice CombinedForm::choice() const {
    reports::CombinedChoice c;
    c.selection = fields_.selection();
    c.meet = keyOf(chosenValue(meet_));
    c.topN = topN_->value();
    c.byName = chosenValue(order_) == "N";
    return c;
}

void runMeetResultsForm(QWidget* parent, reports::MeetReport report) {
    MeetResultsForm form(report, parent);
    if (form.exec() != QDialog::Accepted) return;
    showReport([kind = form.report(), choice = form.choice()] {
        return reports::PrepareMeetResults(session().db(), session().reportDb(), kind, choice, options(), today());
    });
}

void runWinLossForm(QWidget* parent) {
    WinLossForm form(parent);
    if (form.exec() != QDialog::Accepted) return;
    showReport([choice = form.choice()] {
        return reports::PrepareWinLossReport(session().db(), session().reportDb(), choice, options());
    });
}

void runHighPointForm(QWidget* parent) {
    HighPointForm form(parent);
    if (form.exec() != QDialog::Accepted) return;
    form.savePlaces();
    showReport([choice = form.choice()] {
        return reports::PrepareHighPointReport(session().db(), session().reportDb(), choice, options(), today());
    });
}

void runCombinedForm(QWidget* parent) {
    CombinedForm form(parent);
    if (form.exec() != QDialog::Accepted) return;
    showReport([choice = form.choice()] {
        return reports::PrepareCombinedReport(session().db(), session().reportDb(), choice, options(), today());
    });
}

}  // namespace sk::gui
