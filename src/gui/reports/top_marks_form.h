#pragma once
// The top marks form (Reports > Performance > Top Marks, the toolbar's report button): whose
// marks, which events, which meets and dates, how many, the extra columns and the layout, grouped
// in that order; the saved custom reports beside them. The last selection comes back the next
// time the form opens.

#include <QDialog>

#include "core/reports/top_marks_selection.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;

namespace sk::gui {

class ReportWindow;

class TopMarksForm : public QDialog {
    Q_OBJECT
public:
    explicit TopMarksForm(const reports::TopMarksSelection& start, QWidget* parent = nullptr);

    reports::TopMarksSelection selection() const;
    void show(const reports::TopMarksSelection& s);

    // What the person asked for when the form closed.
    enum class Action { Preview, Page };
    Action action() const { return action_; }

    // Fields, for tests.
    QComboBox* kindChoice() const { return kind_; }
    QComboBox* orderChoice() const { return order_; }
    QSpinBox* topField() const { return top_; }
    QComboBox* savedChoice() const { return saved_; }

private:
    // Fields that only count with another choice are enabled with it (the event and distance with
    // "One event", the division with its kind of split, the dates with their boxes).
    void enableDependentFields();
    void reloadSaved();
    void saveCurrent();
    void loadChosen();
    void deleteChosen();

    QComboBox *kind_, *team_, *group_, *subGroup_, *schoolYear_, *sex_, *ageSplit_, *division_;
    QSpinBox* bracket_;
    QCheckBox* inactive_;
    QComboBox *events_, *event_, *distanceMatch_;
    QLineEdit* distance_;
    QComboBox *meet_, *meetType_, *outDoor_, *wind_;
    QCheckBox *useSince_, *useUntil_, *goals_;
    QDateEdit *since_, *until_;
    QSpinBox* top_;
    QCheckBox* bestOnly_;
    QComboBox *standards_, *records_;
    QCheckBox *allRecords_, *splits_, *intervalSplits_;
    QComboBox *order_, *columns_;
    QCheckBox *chronological_, *points_, *namesOnly_, *headers_, *customOrder_, *spreadsheet_;
    QComboBox* saved_;
    Action action_ = Action::Preview;
};

// Shows the form (starting from the last selection; `spreadsheet` or `recordMatch` chooses that
// layout) and then the report or the page it asks for.
ReportWindow* runTopMarksForm(QWidget* parent, bool spreadsheet = false, bool recordMatch = false);

// The report of a selection in a report window; nothing, after its message, when there is nothing
// to print.
ReportWindow* showTopMarksReport(const reports::TopMarksSelection& selection);

}  // namespace sk::gui
