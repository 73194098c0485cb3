#pragma once
// The conversion ladder: the data changes that bring a database of an earlier release up to the
// current layout, one step per layout version. It runs once, when such a database is converted;
// a step runs when the database's version is older than the step's.

#include <span>
#include <string_view>

#include "core/db/database.h"

namespace sk {

struct LadderStep {
    std::string_view version;
    void (*apply)(Database& db);
};

// The versioned steps, oldest first: "2.0Ab" to "2.0Dr".
std::span<const LadderStep> ladderSteps();

// Asks, for every meet with a meet event whose unit flag is empty, whether its running events were
// in metres, and sets the flag of those events and of the meet's results that have none.
void CheckMeetEventUnits(Database& db);

// Runs the ladder: first the version field, the unit check, RESULT.EV_SPEC and the relay sizes;
// then each versioned step the database is older than; then the field additions of the structure
// update. The database is marked with the current version. False when the person chose to leave
// after a failure (nothing of the ladder is then kept).
bool RunConversionLadder(Database& db);

}  // namespace sk
