#pragma once
// The runners of a relay team's entry: each leg's runner and the alternates, listed; an athlete of
// the team is added on a leg (or as an alternate) and taken off with a double click.

#include <QDialog>

#include <cstdint>

#include "core/domain/meet_events.h"

class QComboBox;
class QListWidget;
class QSpinBox;

namespace sk::gui {

class RelayRunnersDialog : public QDialog {
    Q_OBJECT
public:
    RelayRunnersDialog(std::int64_t relay, const MeetEvent& event, QWidget* parent = nullptr);

    QListWidget* runnerList() const { return runners_; }
    QComboBox* athleteChoice() const { return athletes_; }
    QSpinBox* legChoice() const { return leg_; }

    // Adds the chosen athlete on the chosen leg (0: an alternate).
    bool addRunner();
    // Takes the runner listed at `row` off the relay.
    bool removeRunner(int row);

private:
    void reload();

    std::int64_t relay_;
    MeetEvent event_;
    QListWidget* runners_;
    QComboBox* athletes_;
    QSpinBox* leg_;
};

}  // namespace sk::gui
