#pragma once
// The interchange records of the exports, filled from the rows of the Team database: the meet, a
// team with its region and coaches, an athlete with the details of ATHINFO, and the event and relay
// lines of entries and results. The athletes of one file are numbered 1, 2, ... as they are first
// written (`AthleteNumbers`), and the event and relay lines refer to those numbers.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/interchange/vn3_records.h"

namespace sk {
class Database;
class Statement;
}  // namespace sk

namespace sk::vn3 {

// The numbers of the athletes written so far into one file.
class AthleteNumbers {
public:
    // The athlete's number, given the next free one the first time it is asked for.
    int numberOf(std::int64_t athlete);
    bool has(std::int64_t athlete) const { return numbers_.contains(athlete); }

private:
    std::map<std::int64_t, int> numbers_;
};

// The meet's B1 and B2 values; nothing when there is no such meet.
std::optional<Meet> meetRecord(Database& db, std::int64_t meet);

// The team's C1 to C7 values, with the region's description and the names of its coaches that are
// marked for export.
Team teamRecord(Database& db, std::int64_t team);

// The team's coaches marked for export, primary coaches first, then by last and first name.
std::vector<Coach> teamCoaches(Database& db, std::int64_t team);

// The athlete's D1 to DI values under the given number; nothing when there is no such athlete.
std::optional<Athlete> athleteRecord(Database& db, std::int64_t athlete, int number);

// A meet event's bracket, when it has one that exists.
struct EventBracket {
    BracketText text;
    std::string abbreviation;
};
std::optional<EventBracket> eventBracket(Database& db, int bracket);

// The columns of a meet event (MTEVENT or MTEVENTE) that event and relay lines carry.
struct MeetEventColumns {
    int MTEV = 0;
    std::string MTEVX;
    int LO_HI = 0;
    int DISTANCE = 0;
    int EVENT = 0;
    std::string SEX;
    std::string DIVISION;
    int BRACKET = 0;
    std::string EV_SPEC;
    std::string EVENT_YM;
    int AthsInRelay = 0;
};

// The event fields of an individual line: sex, distance, event, age range (from the bracket when
// there is one), bracket, meet event number and letter, division (the bracket's abbreviation when
// there is one).
void fillEvent(Database& db, const MeetEventColumns& event, IndividualEvent& line);
void fillEvent(Database& db, const MeetEventColumns& event, Relay& line);

// A relay team's line without its event and mark: team code, letter, and each runner named on a
// leg with the number `numberOf` gives the runner.
std::optional<Relay> relayRecord(Database& db, std::int64_t relay, const std::function<int(std::int64_t)>& numberOf);

// The runners named on the relay's legs, by leg.
std::vector<std::int64_t> relayRunners(Database& db, std::int64_t relay);

}  // namespace sk::vn3
