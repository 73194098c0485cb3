#pragma once
// The runners of a relay team's legs, each chosen from the athletes of the relay's team.

#include <QDialog>

#include <cstdint>
#include <vector>

#include "core/domain/meet_events.h"

class QComboBox;

namespace sk::gui {

class RelayLegsDialog : public QDialog {
    Q_OBJECT
public:
    RelayLegsDialog(std::int64_t relay, const MeetEvent& event, QWidget* parent = nullptr);

    // One choice per leg; item data is the athlete's key (0 for an open leg).
    const std::vector<QComboBox*>& legChoices() const { return legs_; }

    // Stores the chosen runners; the dialog closes when they were stored.
    bool save();

private:
    std::int64_t relay_;
    std::vector<QComboBox*> legs_;
};

}  // namespace sk::gui
