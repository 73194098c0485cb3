#pragma once
// The administrator's screen for the open database: a password for each of the nine users, and
// removing log-ons left behind by copies that ended without logging off.

#include <QDialog>

#include <filesystem>

class QLineEdit;
class QListWidget;

namespace sk::gui {

class NetworkAdminDialog : public QDialog {
    Q_OBJECT
public:
    explicit NetworkAdminDialog(std::filesystem::path database, QWidget* parent = nullptr);

    QListWidget* userList() const { return users_; }
    QLineEdit* passwordEdit() const { return password_; }
    QLineEdit* confirmationEdit() const { return confirmation_; }

    void setPassword();
    void removeLoggedOnUsers();

private:
    // Fills the list from the password file; false when the file cannot be read.
    bool reload();

    std::filesystem::path database_;
    QListWidget* users_;
    QLineEdit* password_;
    QLineEdit* confirmation_;
};

}  // namespace sk::gui
