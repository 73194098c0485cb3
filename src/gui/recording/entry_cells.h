#pragma once
// The entry columns both entries screens share (by event and by name): the seed (typed, through the
// typed-seed checks), the best mark offered as a seed (an athlete's best, a relay team's fastest
// relay), heat and lane, and an athlete's running and field entry counts, coloured when over the
// meet's limits.

#include <QColor>

#include <cstdint>
#include <functional>
#include <vector>

#include "core/domain/meet_events.h"
#include "core/screens/event_entries.h"
#include "gui/recording/recording_grid.h"

namespace sk::gui {

struct EntryRows {
    std::function<const EntryLine&(int row)> line;
    std::function<const MeetEvent&(int row)> event;
    // Runs a store operation for the row's entry target and reads the rows it changed again when it
    // succeeded.
    std::function<bool(int row, const std::function<bool(const EntryTarget&)>& store)> store;
};

// The colour of an entry count over its limit.
QColor overLimitColour();

// The columns; the counts only when the rows are athletes (not relay teams).
std::vector<GridColumn> entryColumns(EntryRows rows, bool counts);

// Enters the row's competitor with the best mark offered (refused after one that misses the
// qualifying mark, or none).
bool enterOfferedBest(const EntryRows& rows, int row);

}  // namespace sk::gui
