#include "gui/teams/team_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "core/screens/codes.h"
#include "gui/option_values.h"
#include "gui/text.h"
#include "gui/teams/coaches_window.h"
#include "gui/widgets/choices.h"
#include "gui/window_host.h"

namespace sk::gui {

using R = TeamRecord;

TeamWindow::TeamWindow(std::optional<std::int64_t> key, QWidget* parent)
    : RecordWindow(parent),
      editor_(session().db()),
      type_(new QComboBox(this)),
      region_(new QComboBox(this)),
      registration_(new QComboBox(this)) {
    type_->addItem(qt(GetLocalString(11700, "Age Group")), QStringLiteral("AGE"));
    type_->addItem(qt(GetLocalString(11701, "School")), QStringLiteral("SCH"));
    addCodeChoices(region_, codetype::Region);
    registration_->addItem(QString(), 0);
    for (const auto& registration : listTeamRegistrations(session().db()))
        registration_->addItem(qt(registration.name), registration.key);
    form_.code(type_, &R::type);
    form_.code(region_, &R::region);
    auto* mailTo = new QPlainTextEdit(this);
    mailTo->setTabChangesFocus(true);
    mailTo->setFixedHeight(mailTo->fontMetrics().lineSpacing() * 3 + 12);
    form_.text(mailTo, &R::mailTo);

    auto* team = new QFormLayout;
    team->addRow(qt(GetLocalString(11702, "Team &Code:")), textField(&R::code));
    team->addRow(qt(GetLocalString(11703, "Team &Name:")), textField(&R::name));
    team->addRow(qt(GetLocalString(11704, "Short Name:")), textField(&R::shortName));
    team->addRow(qt(GetLocalString(11705, "Alternate Abbreviation:")), textField(&R::altAbbr));
    team->addRow(qt(GetLocalString(11706, "Team Type:")), type_);
    team->addRow(qt(GetLocalString(11707, "Region:")), region_);
    team->addRow(qt(GetLocalString(11708, "Registration Type:")), registration_);
    team->addRow(qt(GetLocalString(11709, "Contact:")), textField(&R::contact));
    auto* mail = new QFormLayout;
    mail->addRow(qt(GetLocalString(11640, "Mail To:")), mailTo);
    mail->addRow(qt(GetLocalString(11641, "Address:")), textField(&R::address));
    mail->addRow(qt(GetLocalString(11642, "City:")), textField(&R::city));
    mail->addRow(qt(GetLocalString(11643, "State:")), textField(&R::state));
    mail->addRow(qt(GetLocalString(11644, "Postal Code:")), textField(&R::zip));
    mail->addRow(qt(GetLocalString(11645, "Country:")), textField(&R::country));
    mail->addRow(qt(GetLocalString(11710, "Mailing Type:")), textField(&R::mailType));
    mail->addRow(qt(GetLocalString(11711, "Day Phone:")), textField(&R::dayPhone));
    mail->addRow(qt(GetLocalString(11712, "Evening Phone:")), textField(&R::eveningPhone));
    mail->addRow(qt(GetLocalString(11713, "Fax:")), textField(&R::fax));
    mail->addRow(qt(GetLocalString(11646, "E-mail:")), textField(&R::email));
    auto* columns = new QHBoxLayout;
    columns->addLayout(team);
    columns->addLayout(mail);
    body()->addLayout(columns);

    auto* coaches = new QPushButton(qt(GetLocalString(11714, "Coac&hes...")), this);
    coaches->setAutoDefault(false);
    connect(coaches, &QPushButton::clicked, this, &TeamWindow::openCoaches);
    buttonRow()->insertWidget(0, coaches);
    watchEdits(this);

    if (key && editor_.open(*key)) showTeam();
    else {
        editor_.startNew(teamDefaults());
        showTeam();
    }
    followRecord(teamRecordTable(), [this] { return editor_.record.key; }, [this](std::int64_t shown) {
        if (!editor_.open(shown)) return false;
        showTeam();
        return true;
    });
}

QLineEdit* TeamWindow::textField(std::string TeamRecord::*member) { return form_.text(new QLineEdit(this), member); }

QLineEdit* TeamWindow::field(const char* name) const { return findChild<QLineEdit*>(QString::fromLatin1(name)); }

void TeamWindow::showTeam() {
    showRecord([this] {
        form_.load();
        registration_->setCurrentIndex(std::max(0, registration_->findData(editor_.record.registration)));
    });
    setWindowTitle(editor_.record.key ? qt(GetLocalString(11715, "Team: ")) + qt(editor_.record.name)
                                      : qt(GetLocalString(11716, "New Team")));
}

bool TeamWindow::saveRecord() {
    form_.store();
    editor_.record.registration = registration_->currentData().toInt();
    if (editor_.save() == TeamSaveStatus::Refused) return false;
    showTeam();
    return true;
}

void TeamWindow::openCoaches() {
    if (!editor_.record.key) {
        showMessage(GetLocalString(11717, "Please save the team before adding its coaches."));
        return;
    }
    showCoaches(*editor_.record.key);
}

}  // namespace sk::gui
