#include "gui/system_preferences_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

#include "core/app/preferences.h"
#include "core/app/session.h"
#include "core/app/system_lists.h"
#include "core/i18n/local_string.h"
#include "gui/dialog_fields.h"
#include "gui/text.h"

namespace sk::gui {
namespace {

std::vector<std::pair<QString, QString>> withNames(const std::vector<CodeAndName>& list) {
    std::vector<std::pair<QString, QString>> items{{QString(), QString()}};
    for (const auto& entry : list) items.emplace_back(qt(entry.name + " (" + entry.code + ")"), qt(entry.code));
    return items;
}

}  // namespace

SystemPreferencesDialog::SystemPreferencesDialog(QWidget* parent) : QDialog(parent) {
    const Options& current = options();
    setWindowTitle(qt(GetLocalString(7840, "System Preferences")));

    country_ = valueChoice(this, withNames(countryList()), current.citizen);
    state_ = valueChoice(this, withNames(stateList()), current.state);
    city_ = new QLineEdit(qt(current.defCity), this);
    zip_ = new QLineEdit(qt(current.defZip), this);
    grouping_ = valueChoice(this,
                            {{QString(), QString()},
                             {qt(GetLocalString(7846, "Open")), "O"},
                             {qt(GetLocalString(7847, "Age Groups")), "A"},
                             {qt(GetLocalString(7848, "Age Divisions")), "D"}},
                            current.ageGrouping);
    dashDistance_ = numberField(this, 0, 100000, current.dashDistance);
    const std::array<std::int32_t, 3> adjustments{current.fatUnder200, current.fatOver200, current.fatOver400};
    for (std::size_t i = 0; i < handTiming_.size(); ++i) handTiming_[i] = numberField(this, -999, 999, adjustments[i]);
    // The checks of the save give the allowed range; the fields take what the column holds.
    backupCheck_ = numberField(this, 0, 255, current.backupCheck);
    updateCheck_ = numberField(this, 0, 255, current.updateCheck);
    ageupToCurrent_ = checkField(this, GetLocalString(7856, "Ages as of the system age-up date"), current.ageupToCurrent);
    sysAgeUp_ = optionalDateEdit(this);
    showDate(sysAgeUp_, current.sysAgeUp);
    mtAgeup_ = checkField(this, GetLocalString(7857, "Meet ages as of the meet age-up date"), current.mtAgeup);
    mtDate_ = optionalDateEdit(this);
    showDate(mtDate_, current.mtDate);
    language_ = valueChoice(this,
                            {{qt(GetLocalString(7888, "English")), "English"},
                             {qt(GetLocalString(7889, "Spanish")), "Spanish"},
                             {qt(GetLocalString(7890, "German")), "German"},
                             {qt(GetLocalString(7891, "French")), "French"}},
                            current.language);
    showConversion_ = checkField(this, GetLocalString(7859, "Show converted marks"), current.showConversion);
    showFirstFirst_ = checkField(this, GetLocalString(7860, "Show first name first"), current.showFirstFirst);
    showBirthYear_ = checkField(this, GetLocalString(7861, "Show birth year"), current.showBirthYear);
    showCompNumber_ = checkField(this, GetLocalString(7862, "Show competitor numbers"), current.showCompNumber);
    showAverageKilo_ = checkField(this, GetLocalString(7863, "Show Average Kilometer"), current.showAverageKilo);
    autoScore_ = checkField(this, GetLocalString(14513, "Score combined events from their marks as results are stored"),
                            current.autoScore);

    auto* form = new QFormLayout;
    form->addRow(qt(GetLocalString(7841, "Default &Country")), country_);
    form->addRow(qt(GetLocalString(7842, "Default &State/Province")), state_);
    form->addRow(qt(GetLocalString(7843, "Default C&ity")), city_);
    form->addRow(qt(GetLocalString(7844, "Default &ZIP/Postal Code")), zip_);
    form->addRow(qt(GetLocalString(7845, "&Age Grouping")), grouping_);
    form->addRow(qt(GetLocalString(7849, "Max &Dash Distance")), dashDistance_);
    form->addRow(qt(GetLocalString(7851, "Hand timing added under 200")), handTiming_[0]);
    form->addRow(qt(GetLocalString(7852, "Hand timing added from 200 to 400")), handTiming_[1]);
    form->addRow(qt(GetLocalString(7853, "Hand timing added over 400")), handTiming_[2]);
    form->addRow(qt(GetLocalString(7854, "&Backup Check (days)")), backupCheck_);
    form->addRow(qt(GetLocalString(7855, "&Update Check (days)")), updateCheck_);
    form->addRow(ageupToCurrent_, sysAgeUp_);
    form->addRow(mtAgeup_, mtDate_);
    form->addRow(qt(GetLocalString(7858, "Report &Language")), language_);
    for (auto* box : {showConversion_, showFirstFirst_, showBirthYear_, showCompNumber_, showAverageKilo_, autoScore_})
        form->addRow(box);

    auto* buttons = okCancelButtons(this);
    form->addRow(buttons);
    setLayout(form);
}

Options SystemPreferencesDialog::edited() const {
    Options record = options();
    record.citizen = chosenValue(country_);
    record.state = chosenValue(state_);
    record.defCity = city_->text().toStdString();
    record.defZip = zip_->text().toStdString();
    record.ageGrouping = chosenValue(grouping_);
    record.dashDistance = dashDistance_->value();
    record.fatUnder200 = handTiming_[0]->value();
    record.fatOver200 = handTiming_[1]->value();
    record.fatOver400 = handTiming_[2]->value();
    record.backupCheck = backupCheck_->value();
    record.updateCheck = updateCheck_->value();
    record.ageupToCurrent = ageupToCurrent_->isChecked();
    record.sysAgeUp = shownDate(sysAgeUp_);
    record.mtAgeup = mtAgeup_->isChecked();
    record.mtDate = shownDate(mtDate_);
    record.language = chosenValue(language_);
    record.showConversion = showConversion_->isChecked();
    record.showFirstFirst = showFirstFirst_->isChecked();
    record.showBirthYear = showBirthYear_->isChecked();
    record.showCompNumber = showCompNumber_->isChecked();
    record.showAverageKilo = showAverageKilo_->isChecked();
    record.autoScore = autoScore_->isChecked();
    return record;
}

void SystemPreferencesDialog::accept() {
    const auto outcome = SaveOptions(session().db(), edited());
    resultsRewritten_ = resultsRewritten_ || outcome.resultsRewritten;
    if (outcome.saved) QDialog::accept();
}

void SystemPreferencesDialog::reject() {
    if (mayLeaveSystemPreferences()) QDialog::reject();
}

}  // namespace sk::gui
