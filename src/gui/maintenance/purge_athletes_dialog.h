#pragma once
// File > Purge > Athletes/Results: removes athletes, or only their results, chosen by filters on
// the athlete. Closing the window after a purge compacts the database.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

namespace sk::gui {

class PurgeAthletesDialog : public QDialog {
    Q_OBJECT
public:
    explicit PurgeAthletesDialog(QWidget* parent = nullptr);

    // Runs the purge with the window's choices (after its question).
    void purge();
    void done(int result) override;
    // Closing compacted the database.
    bool compacted() const { return compacted_; }

private:
    QRadioButton* removeAthletes_;
    QRadioButton* removeResults_;
    QSpinBox* keepBest_;
    QComboBox* team_;
    QComboBox* group_;
    QComboBox* subgroup_;
    QComboBox* schoolYear_;
    QSpinBox* lowestAge_;
    QSpinBox* highestAge_;
    QCheckBox* inactiveOnly_;
    bool compacted_ = false;
    bool purged_ = false;  // something was removed: closing compacts
};

}  // namespace sk::gui
