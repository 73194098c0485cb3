#pragma once
// The coaches of one team: the list, and the coach window for adding and changing a coach.

#include <cstdint>
#include <optional>

#include "core/screens/coach_record.h"
#include "gui/record/record_browser.h"
#include "gui/record/form.h"
#include "gui/record/record_window.h"

class QCheckBox;

namespace sk::gui {

class CoachWindow : public RecordWindow {
    Q_OBJECT
public:
    // The stored coach `key`, or a new coach of `team`.
    CoachWindow(std::int64_t team, std::optional<std::int64_t> key, QWidget* parent = nullptr);

    const CoachRecord& record() const { return editor_.record; }
    QLineEdit* field(const char* name) const;
    QCheckBox* primaryMenBox() const { return primaryMen_; }
    QCheckBox* primaryWomenBox() const { return primaryWomen_; }

protected:
    bool saveRecord() override;

private:
    void showCoach();

    CoachEditor editor_;
    Form<CoachRecord> form_{editor_.record, coachRecordTable()};
    QCheckBox* primaryMen_;
    QCheckBox* primaryWomen_;
};

class CoachesWindow : public RecordBrowser {
    Q_OBJECT
public:
    explicit CoachesWindow(std::int64_t team, QWidget* parent = nullptr);

    CoachWindow* openCoach(std::optional<std::int64_t> key);
    bool removeCoach();

private:
    // Tells the person when there is no coach to work on.
    bool hasCoaches() const;
    std::int64_t team_;
};

// Shows the coaches of a team in a window of their own.
void showCoaches(std::int64_t team);

}  // namespace sk::gui
