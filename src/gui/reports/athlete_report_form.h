#pragma once
// The athlete report form: which list (roster, mailing labels, contacts) of which athletes (team,
// group, subgroup, school year, sex, ages, active or inactive, birth month).

#include <QDialog>

#include "core/reports/athlete_reports.h"
#include "core/reports/list_reports.h"

class QComboBox;
class QSpinBox;

namespace sk::gui {

class AthleteReportForm : public QDialog {
    Q_OBJECT
public:
    explicit AthleteReportForm(reports::AthleteList list, QWidget* parent = nullptr);

    reports::AthleteList list() const;
    reports::AthleteReportFilter filter() const;

    // The form's fields, for tests.
    QComboBox* listChoice() const { return list_; }
    QComboBox* teamChoice() const { return team_; }
    QComboBox* sexChoice() const { return sex_; }
    QComboBox* statusChoice() const { return status_; }
    QSpinBox* lowestAge() const { return lowAge_; }
    QSpinBox* highestAge() const { return highAge_; }

private:
    QComboBox* list_;
    QComboBox* team_;
    QComboBox* group_;
    QComboBox* subGroup_;
    QComboBox* schoolYear_;
    QComboBox* sex_;
    QSpinBox* lowAge_;
    QSpinBox* highAge_;
    QComboBox* status_;
    QComboBox* birthMonth_;
};

// Shows the form and then the list it asks for.
void runAthleteReportForm(QWidget* parent, reports::AthleteList list);

}  // namespace sk::gui
