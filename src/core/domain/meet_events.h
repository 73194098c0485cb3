#pragma once
// Meet events: the rows of MTEVENT (the events a meet's results are recorded against) and of
// MTEVENTE (the events athletes are entered in), numbered within the meet by MTEV and MTEVX.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/date.h"
#include "core/domain/age.h"

namespace sk {

class Database;

enum class EventSide { Results, Entries };

// "MTEVENT" for results, "MTEVENTE" for entries.
std::string_view eventTable(EventSide side);
// The table whose rows point at the side's events: RESULT or ENTRY.
std::string_view linkedTable(EventSide side);

// One meet-event row. Fields of one side only are ignored on the other.
struct MeetEvent {
    std::int64_t key = 0;          // MTEVENT; 0 for a row not yet stored
    std::int64_t meet = 0;         // MEET
    int number = 0;                // MTEV, 1 to 999
    std::string letter;            // MTEVX; the digits 1 to 9 and "O" for sub-events
    int loHi = 0;                  // LO_HI, low*100 + high
    std::string etype;             // ETYPE
    long distance = 0;             // DISTANCE
    int event = 0;                 // EVENT
    std::string sex;               // SEX, "M" or "F"
    std::string kind = "I";        // I_R: "I" individual, "R" relay
    std::string division;          // DIVISION, the division's abbreviation
    int bracket = 0;               // BRACKET, the division's number
    std::string note;              // EV_SPEC
    std::string unit = "M";        // EVENT_YM
    int session = 0;               // SESSION
    std::string sessionLetter;     // SESSION_LTR
    std::int64_t multiEventId = 0; // MultiEventID (results only): the combined event of a sub-event
    int athletesInRelay = 0;       // AthsInRelay; 0 is read as 4
    std::int32_t standard = 0;     // STANDARD (entries only): the qualifying mark
    double fee = 0;                // FEE (entries only)
    bool betterThan = true;        // BETTERTHAN (entries only)

    friend bool operator==(const MeetEvent&, const MeetEvent&) = default;

    bool isSubEvent() const { return multiEventId > 0; }
    bool isRelay() const { return kind == "R"; }
    // "12", "12A".
    std::string numberText() const;
};

// What the event rules need to know about a meet.
struct MeetFacts {
    std::int64_t meet = 0;
    std::string name;
    std::optional<Date> start, end;
    std::string ageGroups;  // MEET.AGEGROUPS
    bool indoor = false;    // MEET.OUT_DOOR "I"

    AgeGrouping grouping() const { return ageGroupingFromCode(ageGroups); }
    Date firstDay() const;
    Date lastDay() const;
};
std::optional<MeetFacts> loadMeetFacts(Database& db, std::int64_t meet);

// The events of a meet in event-number order.
std::vector<MeetEvent> loadMeetEvents(Database& db, EventSide side, std::int64_t meet);
std::optional<MeetEvent> loadMeetEvent(Database& db, EventSide side, std::int64_t key);
// Writes a new row and returns its key.
std::int64_t insertMeetEvent(Database& db, EventSide side, const MeetEvent& row);
void updateMeetEvent(Database& db, EventSide side, const MeetEvent& row);

// True when a result (results side) or an entry (entries side) points at the event.
bool hasLinkedRows(Database& db, EventSide side, std::int64_t key);

// The age limits of an event: its age range, its division's limits, or the open range.
std::pair<int, int> eventAgeLimits(Database& db, const MeetEvent& row, AgeGrouping grouping);

// The row of the meet that holds an event number, if any.
std::optional<MeetEvent> findEventByNumber(Database& db, EventSide side, std::int64_t meet, int number,
                                           std::string_view letter);
// Tells that `numberText` already belongs to the event `holder`.
void showEventNumberTaken(std::string_view numberText, const MeetEvent& holder, AgeGrouping grouping);

// The age text of an event: its division under divisions, else its age range.
std::string eventAgeText(const MeetEvent& row, AgeGrouping grouping);

// A short description of an event for messages and lists: "100m Dash M 13-14".
std::string describeMeetEvent(const MeetEvent& row, AgeGrouping grouping);

}  // namespace sk
