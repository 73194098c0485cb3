#pragma once
// The registration fields of athletes (whether each of the two is used and its name), the words
// reports use for the two sexes, and the captions of the three phone columns. OK saves them and
// stays open with the message when the save refuses.

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace sk::gui {

class RegistrationPreferencesDialog : public QDialog {
    Q_OBJECT
public:
    explicit RegistrationPreferencesDialog(QWidget* parent = nullptr);

    void accept() override;

    // Registration type 1 or 2: whether it is used, and its name.
    QCheckBox* useRegistration(int type) const { return use_[type - 1]; }
    QLineEdit* registrationName(int type) const { return name_[type - 1]; }
    QComboBox* sexWordingBox() const { return sexWording_; }
    // Phone column 1 to 3.
    QLineEdit* phoneCaption(int column) const { return phone_[column - 1]; }

private:
    std::array<QCheckBox*, 2> use_{};
    std::array<QLineEdit*, 2> name_{};
    QComboBox* sexWording_;
    std::array<QLineEdit*, 3> phone_{};
};

}  // namespace sk::gui
