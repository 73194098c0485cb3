#include "gui/network_admin_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/ui.h"
#include "core/app/user_admin.h"
#include "core/app/users.h"
#include "core/i18n/local_string.h"
#include "gui/text.h"

namespace sk::gui {
namespace {

QLineEdit* passwordField(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(16);
    return edit;
}

}  // namespace

NetworkAdminDialog::NetworkAdminDialog(std::filesystem::path database, QWidget* parent)
    : QDialog(parent), database_(std::move(database)), users_(new QListWidget(this)), password_(passwordField(this)),
      confirmation_(passwordField(this)) {
    setWindowTitle(qt(GetLocalString(7830, "Network Administration")));

    auto* rule = new QLabel(qt(GetLocalString(
                                7923, "Password must contain 6 to 16 characters or be blank; Numbers and letters only; "
                                      "Not case sensitive.")),
                            this);
    rule->setWordWrap(true);

    auto* fields = new QFormLayout;
    fields->addRow(qt(GetLocalString(7831, "&New Password")), password_);
    fields->addRow(qt(GetLocalString(7832, "&Confirm Password")), confirmation_);

    auto* set = new QPushButton(qt(GetLocalString(7833, "&Set Password")), this);
    auto* clear = new QPushButton(qt(GetLocalString(7834, "&Remove Logged-In Users")), this);
    auto* close = new QPushButton(qt(GetLocalString(7835, "C&lose")), this);
    connect(set, &QPushButton::clicked, this, &NetworkAdminDialog::setPassword);
    connect(clear, &QPushButton::clicked, this, &NetworkAdminDialog::removeLoggedOnUsers);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(set);
    buttons->addWidget(clear);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(users_);
    layout->addLayout(fields);
    layout->addWidget(rule);
    layout->addLayout(buttons);
    reload();
}

bool NetworkAdminDialog::reload() {
    const int row = users_->currentRow();
    users_->clear();
    const auto file = loadPasswordFile(database_);
    if (!file) return false;
    for (int slot = 0; slot < kUserSlots; ++slot) {
        QString line = qt(kUserNames[slot]);
        if (file->loggedOn(slot)) line += qt(GetLocalString(7826, " (logged on)"));
        users_->addItem(line);
    }
    users_->setCurrentRow(row);
    return true;
}

void NetworkAdminDialog::setPassword() {
    const int slot = users_->currentRow();
    if (slot < 0) {
        showMessage(GetLocalString(
            7905, "Please select a User Name by clicking a radio button next to an available User Name."));
        return;
    }
    if (changeUserPassword(database_, slot, password_->text().toStdString(), confirmation_->text().toStdString())) {
        password_->clear();
        confirmation_->clear();
    } else {
        confirmation_->clear();
    }
    reload();
}

void NetworkAdminDialog::removeLoggedOnUsers() {
    if (clearLoggedOnUsers(database_)) reload();
}

}  // namespace sk::gui
