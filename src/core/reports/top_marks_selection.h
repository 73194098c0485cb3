#pragma once
// What the top marks form chooses: whose marks, which events, meets and dates, how many, the
// extra columns and the layout. Saved custom reports keep the same choices.

#include <cstdint>
#include <optional>
#include <string>

#include "core/db/date.h"

namespace sk::reports {

struct TopMarksSelection {
    // Whose marks.
    enum class Kind { Individual, Relay, IncludingRelayLegs, RelayLegsOnly };
    Kind kind = Kind::Individual;
    std::optional<std::int64_t> team;          // none: every team
    std::string group, subGroup, schoolYear;   // ATHLETE.Group, SubGr, Class
    std::string sex;                           // "M", "F", or both
    std::string region;                        // TEAM.Region
    std::optional<int> lowAge, highAge;        // ages on the default age-up date
    bool inactive = false;                     // inactive athletes too
    // How the marks are split by age.
    enum class AgeSplit { None, AgeGroups, Bracket, Division };
    AgeSplit ageSplit = AgeSplit::None;
    int bracket = 0;                           // AgeSplit::Bracket: MTEVENT.BRACKET
    std::string division;                      // AgeSplit::Division: MTEVENT.DIVISION

    // Which events.
    enum class Events { All, Running, Field, One };
    Events events = Events::All;
    int event = 0;                             // Events::One
    std::optional<std::int64_t> distance;      // a typed distance (Events::One)
    enum class DistanceMatch { Equal, AtLeast, AtMost };
    DistanceMatch distanceMatch = DistanceMatch::Equal;

    // Which meets.
    std::optional<std::int64_t> meet;          // one meet
    std::string meetType;                      // MEET.MTYPE
    std::string outDoor;                       // "I", "O", or both
    bool useSince = false, useUntil = false;
    std::optional<Date> since, until;          // meet start dates, both inclusive
    bool goals = false;                        // goal meets (MTYPE "G") whatever their dates
    enum class Wind { Any, Legal, IllegalOrNone };
    Wind wind = Wind::Any;                     // races and jumps that take wind readings only

    // How many.
    int topN = 10;                             // per event group; 0 or 999: every mark
    bool bestOnly = false;                     // one mark per athlete (relay team) and event

    // Extras.
    std::string standards;                     // a standard file, "MULT", or none
    std::optional<std::int64_t> recordList;    // one record list
    bool allRecords = false;                   // every shown record list side by side
    bool splits = false;                       // split times under the marks
    bool intervalSplits = false;

    // Layout.
    enum class Order { ByEvent, ByName, ByEventAndDistance, RecordMatch };
    Order order = Order::ByEvent;
    int columns = 1;                           // 1, 2 or 3
    bool chronological = false;                // newest meet first in each event
    bool points = false;
    bool namesOnly = false;
    bool headers = false;
    bool customOrder = false;                  // the report event order of the preferences
    bool spreadsheet = false;                  // one line per athlete, a column per event

    bool relay() const { return kind == Kind::Relay; }
    bool everyMark() const { return topN <= 0 || topN >= 999; }
    bool splitBySex() const { return sex.empty(); }
    friend bool operator==(const TopMarksSelection&, const TopMarksSelection&) = default;
};

}  // namespace sk::reports
