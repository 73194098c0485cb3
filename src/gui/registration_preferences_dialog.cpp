#include "gui/registration_preferences_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

#include <string>

#include "core/app/options.h"
#include "core/app/preferences.h"
#include "core/app/session.h"
#include "core/app/sex_wording.h"
#include "core/i18n/local_string.h"
#include "core/schema/team_tables.h"
#include "gui/dialog_fields.h"
#include "gui/text.h"

namespace sk::gui {
namespace {

QLineEdit* sizedField(QWidget* parent, const std::string& text, std::string_view column) {
    auto* edit = new QLineEdit(qt(text), parent);
    edit->setMaxLength(schema::storedTextSize("OPTIONS", column));
    return edit;
}

}  // namespace

RegistrationPreferencesDialog::RegistrationPreferencesDialog(QWidget* parent) : QDialog(parent) {
    const Options& current = options();
    setWindowTitle(qt(GetLocalString(7980, "Registration Type Preferences")));
    auto* form = new QFormLayout;

    const std::array<bool, 2> used{current.useReg1, current.useReg2};
    const std::array<std::string, 2> names{current.reg1, current.reg2};
    const std::array<std::string_view, 2> nameColumns{"REG1", "REG2"};
    const std::array<std::string, 2> captions{GetLocalString(7981, "Use registration type &1"),
                                              GetLocalString(7982, "Use registration type &2")};
    for (std::size_t i = 0; i < use_.size(); ++i) {
        use_[i] = checkField(this, captions[i], used[i]);
        name_[i] = sizedField(this, names[i], nameColumns[i]);
        name_[i]->setEnabled(used[i]);
        connect(use_[i], &QCheckBox::toggled, name_[i], &QLineEdit::setEnabled);
        form->addRow(use_[i], name_[i]);
    }

    std::vector<std::pair<QString, QString>> wordings;
    for (int choice = kFirstSexWording; choice <= kLastSexWording; ++choice) {
        const SexWording words = sexWording(choice);
        wordings.emplace_back(qt(words.female + " / " + words.male), QString::number(choice));
    }
    const int wording = current.favSex >= kFirstSexWording && current.favSex <= kLastSexWording ? current.favSex
                                                                                                 : kFirstSexWording;
    sexWording_ = valueChoice(this, wordings, std::to_string(wording));
    form->addRow(qt(GetLocalString(7983, "&Sexes on reports")), sexWording_);

    const std::array<std::string, 3> phoneCaptions{GetLocalString(7984, "&Phone 1 caption"),
                                                   GetLocalString(7985, "P&hone 2 caption"),
                                                   GetLocalString(7986, "Ph&one 3 caption")};
    for (std::size_t i = 0; i < phone_.size(); ++i) {
        phone_[i] = sizedField(this, current.phonePrompt[i], "PhonePrompt" + std::to_string(i + 1));
        form->addRow(qt(phoneCaptions[i]), phone_[i]);
    }
    form->addRow(okCancelButtons(this));
    setLayout(form);
}

void RegistrationPreferencesDialog::accept() {
    Options edited = options();
    edited.useReg1 = use_[0]->isChecked();
    edited.useReg2 = use_[1]->isChecked();
    edited.reg1 = utf8(name_[0]->text());
    edited.reg2 = utf8(name_[1]->text());
    edited.favSex = std::stoi(chosenValue(sexWording_));
    for (std::size_t i = 0; i < phone_.size(); ++i) edited.phonePrompt[i] = utf8(phone_[i]->text());
    if (SaveRegistrationPreferences(session().db(), edited)) QDialog::accept();
}

}  // namespace sk::gui
