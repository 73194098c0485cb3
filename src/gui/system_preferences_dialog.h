#pragma once
// The system preferences of the open database: defaults for new athletes and teams, the age
// grouping, the longest dash, hand-timing conversion, the intervals of the automatic checks and
// what reports and screens show. OK saves through the options' checks and stays open with their
// message when one refuses.

#include <QDialog>

#include <array>

#include "core/app/options.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;

namespace sk::gui {

class SystemPreferencesDialog : public QDialog {
    Q_OBJECT
public:
    explicit SystemPreferencesDialog(QWidget* parent = nullptr);

    void accept() override;
    // Cancel is refused while the database has no age grouping.
    void reject() override;

    // The save rewrote stored results (dash distance, hand-timing conversion).
    bool resultsRewritten() const { return resultsRewritten_; }

    QComboBox* countryBox() const { return country_; }
    QComboBox* groupingBox() const { return grouping_; }
    QSpinBox* backupCheckBox() const { return backupCheck_; }
    QSpinBox* dashDistanceBox() const { return dashDistance_; }
    QCheckBox* autoScoreBox() const { return autoScore_; }

private:
    // The options record with the values on the screen.
    Options edited() const;

    QComboBox* country_;
    QComboBox* state_;
    QLineEdit* city_;
    QLineEdit* zip_;
    QComboBox* grouping_;
    QSpinBox* dashDistance_;
    std::array<QSpinBox*, 3> handTiming_{};
    QSpinBox* backupCheck_;
    QSpinBox* updateCheck_;
    QCheckBox* ageupToCurrent_;
    QDateEdit* sysAgeUp_;
    QCheckBox* mtAgeup_;
    QDateEdit* mtDate_;
    QComboBox* language_;
    QCheckBox* showConversion_;
    QCheckBox* showFirstFirst_;
    QCheckBox* showBirthYear_;
    QCheckBox* showCompNumber_;
    QCheckBox* showAverageKilo_;
    QCheckBox* autoScore_;
    bool resultsRewritten_ = false;
};

}  // namespace sk::gui
