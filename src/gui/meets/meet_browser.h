#pragma once
// The meet browser: every meet with its dates, kind, course, type and age grouping, narrowed by
// meet type and dates (the default favourite filter's when it opens). Opens the meet windows and
// merges a meet dropped onto another after the checks and the question of the merge.

#include <cstdint>
#include <optional>

#include "gui/record/record_browser.h"

class QComboBox;

namespace sk::gui {

class DateField;
class MeetWindow;

class MeetBrowser : public RecordBrowser {
    Q_OBJECT
public:
    explicit MeetBrowser(QWidget* parent = nullptr);

    // The stored meet `key`, or a new meet.
    MeetWindow* openMeet(std::optional<std::int64_t> key);

    QComboBox* meetTypeFilter() const { return meetType_; }
    DateField* sinceFilter() const { return since_; }
    DateField* untilFilter() const { return until_; }

private:
    QComboBox* meetType_;
    DateField* since_;
    DateField* until_;
};

}  // namespace sk::gui
