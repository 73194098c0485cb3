#pragma once
// The log-in screen: one of the nine users, the password and the open mode. OK checks the log-in
// and stays open with its message when the check fails.

#include <QDialog>

#include <filesystem>
#include <optional>

#include "core/app/login.h"

class QButtonGroup;
class QLineEdit;
class QRadioButton;

namespace sk::gui {

class LoginDialog : public QDialog {
    Q_OBJECT
public:
    LoginDialog(std::filesystem::path database, PasswordFile users, QWidget* parent = nullptr);

    // The log-in accepted with OK.
    const std::optional<Login>& login() const { return login_; }

    // For the person and for tests: the parts of the screen.
    QRadioButton* userButton(int slot) const;
    QLineEdit* passwordEdit() const { return password_; }
    QRadioButton* singleUserButton() const { return singleUser_; }
    QRadioButton* multiUserButton() const { return multiUser_; }

    void accept() override;

private:
    std::filesystem::path database_;
    PasswordFile users_;
    QButtonGroup* slots_;
    QLineEdit* password_;
    QRadioButton* singleUser_;
    QRadioButton* multiUser_;
    std::optional<Login> login_;
};

}  // namespace sk::gui
