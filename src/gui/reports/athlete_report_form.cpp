#include "gui/reports/athlete_report_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>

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

// An age bound; the lowest value stands for no bound.
QSpinBox* ageField(QWidget* parent) {
    auto* box = numberField(parent, -1, 99, -1);
    box->setSpecialValueText(anyCaption());
    return box;
}

std::optional<int> ageOf(const QSpinBox* box) {
    return box->value() < 0 ? std::nullopt : std::optional<int>(box->value());
}

}  // namespace

AthleteReportForm::AthleteReportForm(reports::AthleteList list, QWidget* parent) : QDialog(parent) {
    setWindowTitle(qt(GetLocalString(12071, "Athlete Reports")));
    using L = reports::AthleteList;
    list_ = valueChoice(this,
                        {{qt(GetLocalString(12072, "Roster by team")), QString::number(int(L::Roster))},
                         {qt(GetLocalString(12073, "Mailing labels")), QString::number(int(L::Labels))},
                         {qt(GetLocalString(12074, "Emergency and medical contacts")), QString::number(int(L::Contacts))}},
                        std::to_string(int(list)));
    team_ = gui::teamChoice(this);
    group_ = codeChoice(this, 0, anyCaption());
    subGroup_ = codeChoice(this, 1, anyCaption());
    schoolYear_ = codeChoice(this, 2, anyCaption());
    sex_ = gui::sexChoice(this);
    lowAge_ = ageField(this);
    highAge_ = ageField(this);
    status_ = valueChoice(this,
                          {{qt(GetLocalString(12077, "Active")), "A"},
                           {qt(GetLocalString(12078, "Inactive")), "I"},
                           {qt(GetLocalString(12079, "Both")), "B"}},
                          "A");
    Items months{{anyCaption(), QString()}};
    for (unsigned m = 1; m <= 12; ++m) months.emplace_back(qt(shortMonthName(std::chrono::month(m))), QString::number(m));
    birthMonth_ = valueChoice(this, months, "");

    auto* form = new QFormLayout(this);
    form->addRow(qt(GetLocalString(12080, "&Report")), list_);
    form->addRow(qt(GetLocalString(12081, "&Team")), team_);
    form->addRow(qt(GetLocalString(12082, "&Group")), group_);
    form->addRow(qt(GetLocalString(12083, "&Subgroup")), subGroup_);
    form->addRow(qt(GetLocalString(12084, "School &Year")), schoolYear_);
    form->addRow(qt(GetLocalString(12085, "Se&x")), sex_);
    form->addRow(qt(GetLocalString(12086, "Ages &from")), lowAge_);
    form->addRow(qt(GetLocalString(12087, "Ages t&o")), highAge_);
    form->addRow(qt(GetLocalString(12088, "Athletes")), status_);
    form->addRow(qt(GetLocalString(12089, "&Birth month")), birthMonth_);
    form->addRow(okCancelButtons(this));
}

reports::AthleteList AthleteReportForm::list() const {
    return static_cast<reports::AthleteList>(std::stoi(chosenValue(list_)));
}

reports::AthleteReportFilter AthleteReportForm::filter() const {
    reports::AthleteReportFilter filter;
    if (const auto team = chosenValue(team_); !team.empty()) filter.team = std::stoll(team);
    filter.group = chosenValue(group_);
    filter.subGroup = chosenValue(subGroup_);
    filter.schoolYear = chosenValue(schoolYear_);
    filter.sex = chosenValue(sex_);
    filter.lowAge = ageOf(lowAge_);
    filter.highAge = ageOf(highAge_);
    using Status = reports::AthleteReportFilter::Status;
    const auto status = chosenValue(status_);
    filter.status = status == "I" ? Status::Inactive : status == "B" ? Status::Both : Status::Active;
    if (const auto month = chosenValue(birthMonth_); !month.empty()) filter.birthMonth = std::stoi(month);
    return filter;
}

void runAthleteReportForm(QWidget* parent, reports::AthleteList list) {
    AthleteReportForm form(list, parent);
    if (form.exec() == QDialog::Accepted) showAthleteList(form.list(), form.filter());
}

}  // namespace sk::gui
