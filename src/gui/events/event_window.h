#pragma once
// The meet-event dialog: adds or changes one event of a meet on the results or the entries side.
// The event number, session, distance and qualifying mark are read as typed; SaveEvent checks the
// event and writes it (and offers the sub-events of a new combined event).

#include <cstdint>

#include "core/domain/meet_events.h"
#include "gui/record/record_window.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace sk::gui {

class EventWindow : public RecordWindow {
    Q_OBJECT
public:
    // A new event of the meet (key 0), or the stored event `key`.
    EventWindow(EventSide side, std::int64_t meet, std::int64_t key, QWidget* parent = nullptr);

    const MeetEvent& event() const { return row_; }

    QLineEdit* numberEdit() const { return number_; }
    QComboBox* eventBox() const { return event_; }
    QLineEdit* distanceEdit() const { return distance_; }
    QComboBox* sexBox() const { return sex_; }
    QSpinBox* lowAgeBox() const { return lowAge_; }
    QSpinBox* highAgeBox() const { return highAge_; }
    QComboBox* divisionBox() const { return division_; }
    QLineEdit* noteEdit() const { return note_; }
    QLineEdit* qualifyingEdit() const { return qualifying_; }

    // Starts a new event numbered after the meet's last one.
    void startNew();

protected:
    bool saveRecord() override;

private:
    void showRow();
    void showEventKind();
    bool readFields(MeetEvent& row);

    EventSide side_;
    MeetFacts meet_;
    MeetEvent row_;
    QLineEdit* number_;
    QComboBox* event_;
    QLineEdit* distance_;
    QComboBox* unit_;
    QComboBox* sex_;
    QSpinBox* lowAge_;
    QSpinBox* highAge_;
    QComboBox* division_;
    QLineEdit* note_;
    QLineEdit* session_;
    QLabel* runnersLabel_;
    QSpinBox* runners_;
    QLineEdit* qualifying_ = nullptr;
    QDoubleSpinBox* fee_ = nullptr;
    QCheckBox* betterThan_ = nullptr;
};

}  // namespace sk::gui
