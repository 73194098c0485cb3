#include "gui/report_preferences_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include "core/app/options.h"
#include "core/app/preferences.h"
#include "core/app/session.h"
#include "core/i18n/local_string.h"
#include "gui/dialog_fields.h"
#include "gui/text.h"

namespace sk::gui {
ReportPreferencesDialog::ReportPreferencesDialog(QWidget* parent) : QDialog(parent) {
    const Options& current = options();
    setWindowTitle(qt(GetLocalString(7864, "Report Preferences")));

    line1_ = new QLineEdit(qt(current.line1), this);
    line2_ = new QLineEdit(qt(current.line2), this);
    upperCase_ = checkField(this, GetLocalString(7867, "Report names in &upper case"), current.rptUcase);
    noAge_ = valueChoice(this,
                         {{qt(GetLocalString(7869, "Never in an age range")), "0"},
                          {qt(GetLocalString(7870, "In every age range")), "1"},
                          {qt(GetLocalString(7871, "In the open range only")), "2"}},
                         std::to_string(current.noAge));
    showMI_ = checkField(this, GetLocalString(7872, "Show middle initial"), current.showMI);
    showAges_ = checkField(this, GetLocalString(7873, "Show ages"), current.showAges);
    showBirth_ = checkField(this, GetLocalString(7874, "Show birth dates"), current.showBirth);
    showClass_ = checkField(this, GetLocalString(7875, "Show class"), current.showClass);
    copies_ = new QSpinBox(this);
    copies_->setRange(1, 99);
    copies_->setValue(current.numCopies);
    toScreen_ = new QRadioButton(qt(GetLocalString(7877, "Reports to the screen")), this);
    toPrinter_ = new QRadioButton(qt(GetLocalString(7878, "Reports to the printer")), this);
    (current.toScreen ? toScreen_ : toPrinter_)->setChecked(true);
    labelType_ = new QSpinBox(this);
    labelType_->setRange(0, 255);
    labelType_->setValue(current.labelType);
    showSprint_ = checkField(this, GetLocalString(7880, "Call the short running events \"Sprint\""), current.showSprint);
    lastFirst_ = checkField(this, GetLocalString(7882, "Last name first"), current.rptLastFirst);
    middleInitial_ = checkField(this, GetLocalString(7883, "Middle initial"), current.rptShowMI);
    firstInitialLast_ = checkField(this, GetLocalString(7884, "First initial and last name"), current.rptFILast);
    firstLastInitial_ = checkField(this, GetLocalString(7885, "First name and last initial"), current.rptFirstLI);
    preferredName_ = checkField(this, GetLocalString(7886, "Preferred name"), current.rptShowPref);

    auto* form = new QFormLayout;
    form->addRow(qt(GetLocalString(7865, "Heading line &1")), line1_);
    form->addRow(qt(GetLocalString(7866, "Heading line &2")), line2_);
    form->addRow(upperCase_);
    form->addRow(qt(GetLocalString(7868, "Athletes without an age")), noAge_);
    for (auto* box : {showMI_, showAges_, showBirth_, showClass_, showSprint_}) form->addRow(box);
    form->addRow(qt(GetLocalString(7876, "&Copies")), copies_);
    form->addRow(toScreen_);
    form->addRow(toPrinter_);
    form->addRow(qt(GetLocalString(7879, "Label &type")), labelType_);
    form->addRow(qt(GetLocalString(7881, "Names on reports")), lastFirst_);
    for (auto* box : {middleInitial_, firstInitialLast_, firstLastInitial_, preferredName_}) form->addRow(QString(), box);

    auto* buttons = okCancelButtons(this);
    form->addRow(buttons);
    setLayout(form);
}

Options ReportPreferencesDialog::edited() const {
    Options record = options();
    record.line1 = line1_->text().toStdString();
    record.line2 = line2_->text().toStdString();
    record.rptUcase = upperCase_->isChecked();
    record.noAge = std::stoi(chosenValue(noAge_));
    record.showMI = showMI_->isChecked();
    record.showAges = showAges_->isChecked();
    record.showBirth = showBirth_->isChecked();
    record.showClass = showClass_->isChecked();
    record.numCopies = copies_->value();
    record.toScreen = toScreen_->isChecked();
    record.labelType = labelType_->value();
    record.showSprint = showSprint_->isChecked();
    record.rptLastFirst = lastFirst_->isChecked();
    record.rptShowMI = middleInitial_->isChecked();
    record.rptFILast = firstInitialLast_->isChecked();
    record.rptFirstLI = firstLastInitial_->isChecked();
    record.rptShowPref = preferredName_->isChecked();
    return record;
}

void ReportPreferencesDialog::accept() {
    if (SaveReportPreferences(session().db(), edited())) QDialog::accept();
}

}  // namespace sk::gui
