#pragma once
// The team window: one team's code, names, mailing address, phones, type, region and
// registration type. A code another team has already is offered as a merge into that team.

#include <cstdint>
#include <optional>

#include "core/screens/team_record.h"
#include "gui/record/form.h"
#include "gui/record/record_window.h"

class QComboBox;

namespace sk::gui {

class TeamWindow : public RecordWindow {
    Q_OBJECT
public:
    // The stored team `key`, or a new team.
    explicit TeamWindow(std::optional<std::int64_t> key, QWidget* parent = nullptr);

    const TeamRecord& record() const { return editor_.record; }
    QLineEdit* field(const char* name) const;
    QComboBox* typeBox() const { return type_; }
    QComboBox* regionBox() const { return region_; }
    // The coaches of the team (a stored team only).
    void openCoaches();

protected:
    bool saveRecord() override;

private:
    QLineEdit* textField(std::string TeamRecord::*member);
    void showTeam();

    TeamEditor editor_;
    Form<TeamRecord> form_{editor_.record, teamRecordTable()};
    QComboBox* type_;
    QComboBox* region_;
    QComboBox* registration_;
};

}  // namespace sk::gui
