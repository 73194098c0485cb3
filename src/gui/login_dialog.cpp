#include "gui/login_dialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/app/session.h"
#include "core/app/settings.h"
#include "core/i18n/local_string.h"
#include "gui/dialog_fields.h"
#include "gui/text.h"

namespace sk::gui {
namespace {

constexpr std::string_view kLastUserSection = "LastUser";

// The settings key of a database: its path, with the one character a key cannot hold replaced.
std::string lastUserKey(const std::filesystem::path& database) {
    std::string key = database.string();
    std::replace(key.begin(), key.end(), '=', '_');
    return key;
}

}  // namespace

LoginDialog::LoginDialog(std::filesystem::path database, PasswordFile users, QWidget* parent)
    : QDialog(parent), database_(std::move(database)), users_(std::move(users)), slots_(new QButtonGroup(this)),
      password_(new QLineEdit(this)), singleUser_(new QRadioButton(this)), multiUser_(new QRadioButton(this)) {
    setWindowTitle(qt(GetLocalString(7820, "Log-In to: ") + databaseName(database_)));

    auto* userBox = new QGroupBox(qt(GetLocalString(7821, "User Name")), this);
    auto* userLayout = new QVBoxLayout(userBox);
    for (int slot = 0; slot < kUserSlots; ++slot) {
        QString caption = qt(kUserNames[slot]);
        if (users_.loggedOn(slot)) caption += qt(GetLocalString(7826, " (logged on)"));
        auto* button = new QRadioButton(caption, userBox);
        slots_->addButton(button, slot);
        userLayout->addWidget(button);
    }

    auto* passwordLabel = fieldCaption(GetLocalString(7822, "&Password"), password_);
    password_->setEchoMode(QLineEdit::Password);
    password_->setMaxLength(16);

    const std::string openIn = GetLocalString(7823, "Open in ");
    singleUser_->setText(qt(openIn + GetLocalString(7824, "Single-User Mode")));
    multiUser_->setText(qt(openIn + GetLocalString(7825, "Multi-User Mode")));
    multiUser_->setChecked(true);

    auto* buttons = okCancelButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(userBox);
    layout->addWidget(passwordLabel);
    layout->addWidget(password_);
    layout->addWidget(singleUser_);
    layout->addWidget(multiUser_);
    layout->addWidget(buttons);

    // The person who last logged in to this database is chosen already.
    const auto last = userSettings().integer(kLastUserSection, lastUserKey(database_), -1);
    if (QRadioButton* button = userButton(static_cast<int>(last))) {
        button->setChecked(true);
        password_->setFocus();
    }
}

QRadioButton* LoginDialog::userButton(int slot) const { return qobject_cast<QRadioButton*>(slots_->button(slot)); }

void LoginDialog::accept() {
    const int chosen = slots_->checkedId();
    login_ = checkLogIn(database_, users_, chosen >= 0 ? std::optional<int>(chosen) : std::nullopt,
                        password_->text().toStdString(), singleUser_->isChecked());
    if (!login_) {
        // A refusal about the password asks for it again; any other keeps what was typed.
        if (chosen < 0 || !users_.passwordMatches(chosen, password_->text().toStdString())) password_->clear();
        password_->setFocus();
        return;
    }
    userSettings().set(kLastUserSection, lastUserKey(database_), login_->slot);
    QDialog::accept();
}

}  // namespace sk::gui
