#pragma once
// The athlete browser: every athlete, narrowed by team, group, subgroup, school year and "active
// only" (the default favourite's choices when it opens). It opens the athlete window, and an
// athlete dropped onto another is merged into it after the merge's checks and question.

#include <cstdint>
#include <optional>

#include "gui/record/record_browser.h"

class QCheckBox;
class QComboBox;

namespace sk::gui {

class AthleteWindow;

class AthleteBrowser : public RecordBrowser {
    Q_OBJECT
public:
    explicit AthleteBrowser(QWidget* parent = nullptr);

    // The stored athlete `key`, or a new athlete on the team the filter shows.
    AthleteWindow* openAthlete(std::optional<std::int64_t> key);

    QComboBox* teamFilter() const { return team_; }
    QComboBox* groupFilter() const { return group_; }
    QComboBox* subGroupFilter() const { return subGroup_; }
    QComboBox* schoolYearFilter() const { return schoolYear_; }
    QCheckBox* activeOnlyFilter() const { return activeOnly_; }

private:
    QComboBox* team_;
    QComboBox* group_;
    QComboBox* subGroup_;
    QComboBox* schoolYear_;
    QCheckBox* activeOnly_;
};

}  // namespace sk::gui
