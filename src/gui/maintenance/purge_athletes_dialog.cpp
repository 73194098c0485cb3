#include "gui/maintenance/purge_athletes_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/app/session.h"
#include "core/domain/purge.h"
#include "core/i18n/local_string.h"
#include "gui/dialog_fields.h"
#include "gui/record/form.h"
#include "gui/text.h"
#include "gui/widgets/choices.h"

namespace sk::gui {
namespace {

QComboBox* codeChoice(QWidget* parent, int codeType, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    addCodeChoices(box, codeType);
    return box;
}

}  // namespace

PurgeAthletesDialog::PurgeAthletesDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(qt(GetLocalString(14800, "Purge Athletes/Results")));
    removeAthletes_ = new QRadioButton(qt(GetLocalString(14801, "Remove &Athletes")), this);
    removeAthletes_->setObjectName("removeAthletes");
    removeResults_ = new QRadioButton(qt(GetLocalString(14802, "Remove &Results only")), this);
    removeResults_->setObjectName("removeResults");
    removeAthletes_->setChecked(true);
    keepBest_ = numberField(this, 0, 99, 0);
    keepBest_->setObjectName("keepBest");
    keepBest_->setEnabled(false);
    connect(removeResults_, &QRadioButton::toggled, keepBest_, &QSpinBox::setEnabled);

    team_ = new QComboBox(this);
    team_->setObjectName("team");
    addTeamChoices(team_);
    group_ = codeChoice(this, 0, "group");
    subgroup_ = codeChoice(this, 1, "subgroup");
    schoolYear_ = codeChoice(this, 2, "schoolYear");
    lowestAge_ = numberField(this, 0, 99, 0);
    lowestAge_->setObjectName("lowestAge");
    highestAge_ = numberField(this, 0, 99, 0);
    highestAge_->setObjectName("highestAge");
    inactiveOnly_ = checkField(this, GetLocalString(14803, "&Inactive athletes only"), false);
    inactiveOnly_->setObjectName("inactiveOnly");

    auto* form = new QFormLayout;
    form->addRow(removeAthletes_);
    form->addRow(removeResults_);
    form->addRow(qt(GetLocalString(14804, "&Keep the best (0 = none)")), keepBest_);
    form->addRow(qt(GetLocalString(14805, "&Team")), team_);
    form->addRow(qt(GetLocalString(14806, "&Group")), group_);
    form->addRow(qt(GetLocalString(14807, "&SubGroup")), subgroup_);
    form->addRow(qt(GetLocalString(14808, "School &Year")), schoolYear_);
    form->addRow(qt(GetLocalString(14809, "Age at &least")), lowestAge_);
    form->addRow(qt(GetLocalString(14810, "Age at &most")), highestAge_);
    form->addRow(inactiveOnly_);

    auto* buttons = new QDialogButtonBox(this);
    auto* purgeButton = buttons->addButton(qt(GetLocalString(14811, "&Purge")), QDialogButtonBox::ActionRole);
    purgeButton->setObjectName("purge");
    buttons->addButton(qt(GetLocalString(14812, "&Close")), QDialogButtonBox::RejectRole);
    connect(purgeButton, &QPushButton::clicked, this, &PurgeAthletesDialog::purge);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void PurgeAthletesDialog::purge() {
    PurgeFilters filters{.group = utf8(selectedCode(group_)),
                         .subgroup = utf8(selectedCode(subgroup_)),
                         .schoolYear = utf8(selectedCode(schoolYear_)),
                         .lowestAge = lowestAge_->value(),
                         .highestAge = highestAge_->value(),
                         .inactiveOnly = inactiveOnly_->isChecked()};
    if (const auto team = team_->currentData(); team.isValid() && team.toLongLong() > 0) filters.team = team.toLongLong();
    const auto mode = removeResults_->isChecked() ? PurgeMode::Results : PurgeMode::Athletes;
    const auto removed = PurgeAthletes(session().db(), mode, mode == PurgeMode::Results ? keepBest_->value() : 0, filters);
    if (removed && *removed > 0) purged_ = true;
}

void PurgeAthletesDialog::done(int result) {
    if (purged_) {
        purged_ = false;
        compacted_ = CompactAfterPurge(false);
    }
    QDialog::done(result);
}

}  // namespace sk::gui
