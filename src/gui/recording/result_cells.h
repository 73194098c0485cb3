#pragma once
// The result columns both results screens share: mark, final/prelim, place, points, wind and
// exhibition. Each typed value goes through its store operation: a mark or a special result
// through UpdateResultScore or UpdateResultDQ, a place, points or wind through their own.

#include <functional>
#include <string>
#include <vector>

#include "core/domain/meet_events.h"
#include "core/screens/event_results.h"
#include "gui/recording/recording_grid.h"

namespace sk::gui {

struct ResultRows {
    std::function<const ResultLine&(int row)> line;
    std::function<const MeetEvent&(int row)> event;
    // Runs a store operation for the row's result target and reads the row again when it succeeded.
    std::function<bool(int row, const std::function<bool(const ResultTarget&)>& store)> store;
    // Changes the round of a row that has no stored result yet.
    std::function<bool(int row, const std::string& round)> setRound;
};

// The mark's display text: a special result's code, else the mark, "X" before an exhibition.
QString resultMarkText(const ResultLine& line, const MeetEvent& event);

// The background of points computed from the mark (a combined event's sub-events); typed points
// keep the grid's own.
QColor computedPointsColour();

std::vector<GridColumn> resultColumns(ResultRows rows, bool wind);

}  // namespace sk::gui
