#pragma once
// Adding, changing and removing meet events, with the checks of the event dialog, and the
// sub-events of combined events.

#include <cstdint>

#include "core/domain/meet_events.h"

namespace sk {

class Database;

// The checks of the event dialog's fields, in order; the first failure is shown and gives false.
bool checkEventFields(const MeetEvent& row, AgeGrouping grouping);

struct SaveEventOutcome {
    bool saved = false;
    std::int64_t key = 0;       // the row's key when saved
    bool rerankNeeded = false;  // results took the event's new note or code, and were re-ranked
};

// Saves a new (key 0) or changed meet event of the meet `row.meet`: the field checks, the limits
// on events that results or entries point at, the duplicate checks, then the write. A new
// combined event of the results side is offered its sub-events. Nothing is written on a refusal.
SaveEventOutcome SaveEvent(Database& db, EventSide side, MeetEvent row, long dashDistance);

// Removes a meet event, with the sub-events of a combined event. Refused (with its message) while
// results or entries point at it, and for a single sub-event.
bool DeleteMeetEvent(Database& db, EventSide side, std::int64_t key);

// Adds the sub-events of a stored combined event (results side), numbered like their parent with
// the letters 1 to 9 and O. `lowAge` and `highAge` are the parent's age limits. Returns false,
// writing nothing, when one of their numbers is taken.
bool CreateSubEvents(Database& db, const MeetEvent& parent, int lowAge, int highAge, long dashDistance);

}  // namespace sk
