#pragma once
// The meet window: what kind of meet it is, its name, place and dates, the age basis of its
// events, entry limits, fees and the team's finish, with the meet's events below.

#include <cstdint>
#include <optional>

#include "core/screens/meet_record.h"
#include "gui/record/form.h"
#include "gui/record/record_window.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;

namespace sk::gui {

class MeetEventsPanel;

class MeetWindow : public RecordWindow {
    Q_OBJECT
public:
    // The stored meet `key`, or a new meet.
    explicit MeetWindow(std::optional<std::int64_t> key, QWidget* parent = nullptr);

    const MeetRecord& record() const { return editor_.record; }
    MeetEventsPanel* events() const { return events_; }
    QLineEdit* nameEdit() const { return name_; }
    DateField* startField() const { return start_; }
    QCheckBox* useSinceBox() const { return useSince_; }
    DateField* sinceField() const { return since_; }
    QCheckBox* restrictSeedsBox() const { return restrictSeeds_; }
    QDoubleSpinBox* feeBox(bool relay) const { return relay ? relayFee_ : individualFee_; }
    // Sets the fee of every individual (or relay) entry event to the fee in the window.
    void updateEventFees(bool relay);

protected:
    bool saveRecord() override;
    // Open event windows of the meet are closed first (each may ask about its changes).
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* meetBox();
    QWidget* entriesBox();
    QWidget* finishBox();
    void showMeet();

    MeetEditor editor_;
    Form<MeetRecord> form_{editor_.record, meetRecordTable()};
    QComboBox* kind_ = nullptr;
    QComboBox* grouping_ = nullptr;
    QComboBox* course_ = nullptr;
    QLineEdit* name_ = nullptr;
    DateField* start_ = nullptr;
    QCheckBox* useSince_ = nullptr;
    DateField* since_ = nullptr;
    QCheckBox* restrictSeeds_ = nullptr;
    QDoubleSpinBox* individualFee_ = nullptr;
    QDoubleSpinBox* relayFee_ = nullptr;
    MeetEventsPanel* events_ = nullptr;
};

}  // namespace sk::gui
