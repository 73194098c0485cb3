#pragma once
// The report forms of the Reports menu for meets and results: meet results (with labels and
// several meets), win/loss, combined events and high points. Each collects its choices and shows
// the report in a report window (preview, print, PDF, HTML, CSV).

#include <QDialog>

#include <array>

#include "core/reports/combined_report.h"
#include "core/reports/high_point_report.h"
#include "core/reports/meet_results_report.h"
#include "core/reports/win_loss_report.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QListWidget;
class QSpinBox;

namespace sk::gui {

// The result choices the forms share: team, athlete codes, sex, meet period and type, event.
struct ResultSelectionFields {
    // Adds the fields as rows of `form`; with `period` the since and until dates and the meet type.
    void addTo(QWidget* parent, QFormLayout* form, bool period);
    reports::ResultSelection selection() const;

    QComboBox* team = nullptr;
    QComboBox* sex = nullptr;
    QComboBox* group = nullptr;
    QComboBox* subGroup = nullptr;
    QComboBox* schoolYear = nullptr;
    QDateEdit* since = nullptr;
    QDateEdit* until = nullptr;
    QComboBox* meetType = nullptr;
    QComboBox* event = nullptr;
    QCheckBox* inactive = nullptr;
};

class MeetResultsForm : public QDialog {
    Q_OBJECT
public:
    explicit MeetResultsForm(reports::MeetReport report, QWidget* parent = nullptr);
    reports::MeetReport report() const;
    reports::MeetResultsChoice choice() const;

    QComboBox* reportChoice() const { return report_; }
    QListWidget* meetList() const { return meets_; }

private:
    QComboBox* report_;
    QListWidget* meets_;
    ResultSelectionFields fields_;
    QSpinBox* session_;
    QSpinBox* firstEvent_;
    QSpinBox* lastEvent_;
    QSpinBox* places_;
    QCheckBox* personalBests_;
    QCheckBox* placedOnly_;
    QCheckBox* intervalSplits_;
    QComboBox* standards_;
};

class WinLossForm : public QDialog {
    Q_OBJECT
public:
    explicit WinLossForm(QWidget* parent = nullptr);
    reports::WinLossChoice choice() const;

private:
    QDateEdit* since_;
    QDateEdit* until_;
    QComboBox* meetType_;
    QComboBox* kind_;
    QComboBox* course_;
    QComboBox* sex_;
    QComboBox* order_;
};

class HighPointForm : public QDialog {
    Q_OBJECT
public:
    explicit HighPointForm(QWidget* parent = nullptr);
    reports::HighPointChoice choice() const;
    // Writes the place table back when the person changed it.
    void savePlaces() const;

    QSpinBox* placePoints(int place) const { return places_[static_cast<std::size_t>(place - 1)]; }
    QCheckBox* relayQuarter() const { return quarter_; }
    QCheckBox* relayFull() const { return full_; }

private:
    ResultSelectionFields fields_;
    QComboBox* basis_;
    std::array<QSpinBox*, 10> places_{};
    QCheckBox* quarter_;
    QCheckBox* full_;
    QSpinBox* topN_;
    reports::PlacePoints loaded_;
};

class CombinedForm : public QDialog {
    Q_OBJECT
public:
    explicit CombinedForm(QWidget* parent = nullptr);
    reports::CombinedChoice choice() const;

private:
    ResultSelectionFields fields_;
    QComboBox* meet_;
    QSpinBox* topN_;
    QComboBox* order_;
};

// Shows a form and then its report.
void runMeetResultsForm(QWidget* parent, reports::MeetReport report);
void runWinLossForm(QWidget* parent);
void runHighPointForm(QWidget* parent);
void runCombinedForm(QWidget* parent);

}  // namespace sk::gui
