#pragma once
// The athlete window: one athlete's ATHLETE and ATHINFO rows in tabs (identity, addresses,
// parents and phones, medical and emergency, custom fields, siblings), with the athlete's results
// and performance graph. Saving runs the athlete editor's checks; a duplicate name may end in a
// merge, after which the window shows the athlete that was kept.

#include <cstdint>
#include <optional>

#include "core/screens/athlete_record.h"
#include "gui/record/form.h"
#include "gui/record/record_window.h"

class QComboBox;
class QLabel;
class QListWidget;
class QTabWidget;

namespace sk::gui {

class AthleteResultsTab;
class PerformanceGraph;

class AthleteWindow : public RecordWindow {
    Q_OBJECT
public:
    // The stored athlete `key`, or a new athlete (of `team` when given).
    explicit AthleteWindow(std::optional<std::int64_t> key, std::optional<std::int64_t> team = std::nullopt,
                           QWidget* parent = nullptr);

    const AthleteRecord& record() const { return editor_.record; }
    // Moves to the athlete with the next higher (or lower) key, after settling unsaved changes.
    bool moveTo(bool next);
    void startNew(std::optional<std::int64_t> team);
    // Looks for siblings of the athlete (same last name, with an address) and lists them.
    void findSiblings();
    // Copies the contact details of the listed sibling at `row` into the fields.
    bool copySibling(int row);

    QTabWidget* tabs() const { return tabs_; }
    QLineEdit* lastNameEdit() const { return last_; }
    QLineEdit* firstNameEdit() const { return first_; }
    QComboBox* sexBox() const { return sex_; }
    QComboBox* teamBox() const { return team_; }
    QComboBox* groupBox() const { return group_; }
    DateField* birthField() const { return birth_; }
    QLabel* ageLabel() const { return age_; }
    QListWidget* siblingList() const { return siblings_; }
    AthleteResultsTab* resultsTab() const { return results_; }
    PerformanceGraph* graphTab() const { return graph_; }
    QLineEdit* field(const char* name) const;

protected:
    bool saveRecord() override;

private:
    QWidget* identityTab();
    QWidget* addressTab();
    QWidget* parentsTab();
    QWidget* medicalTab();
    QWidget* customTab();
    QWidget* siblingsTab();
    // A line edit bound to a member of the record, limited to the stored size of `table.column`.
    template <typename Access>
    QLineEdit* textField(Access access);
    void showAthlete();
    void showAge();

    AthleteEditor editor_;
    Form<AthleteRecord> form_{editor_.record, athleteRecordTable()};
    std::vector<Sibling> found_;
    QTabWidget* tabs_;
    QLineEdit* last_ = nullptr;
    QLineEdit* first_ = nullptr;
    QComboBox* sex_ = nullptr;
    QComboBox* team_ = nullptr;
    QComboBox* group_ = nullptr;
    DateField* birth_ = nullptr;
    QLabel* age_ = nullptr;
    QListWidget* siblings_ = nullptr;
    AthleteResultsTab* results_ = nullptr;
    PerformanceGraph* graph_ = nullptr;
};

}  // namespace sk::gui
