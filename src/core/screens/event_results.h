#pragma once
// The rows of the results screens: who competes in a meet event (athletes, or relay teams for a
// relay) and each one's result, and which athletes an event is open to.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/domain/meet_events.h"
#include "core/domain/results_entry.h"

namespace sk {

class Database;

// An athlete, or a relay team (its RELAY key) in a relay event.
struct Competitor {
    std::int64_t key = 0;
    std::int64_t team = 0;
    std::string name;           // "Last, First", or "HSA A" for a relay team
    std::int64_t number = 0;    // the athlete's competitor number (Comp_No)
};

// One line of a results grid: a competitor's result in one round of a meet event (nothing stored
// yet while `result` is empty).
struct ResultLine {
    Competitor who;
    std::string round = "F";
    std::optional<StoredResult> result;

    ResultTarget target(const MeetEvent& event) const;
};

// The event's lines: every stored result (in name order), then the competitors entered in the
// meet's matching entry event, and for a relay the meet's relay teams of that race, without one.
std::vector<ResultLine> loadResultLines(Database& db, const MeetEvent& event);

// The line of one competitor and round, read again after a change.
ResultLine reloadResultLine(Database& db, const MeetEvent& event, const Competitor& who, std::string_view round);

// The athletes the event is open to: its sex and its age range or division on the meet's age-up date.
std::vector<Competitor> eligibleAthletes(Database& db, const MeetEvent& event);
bool isEligible(Database& db, const MeetEvent& event, std::int64_t athlete);

// The athlete a typed text names: a competitor number, or "Last, First" (or a last name alone
// when only one athlete has it).
std::optional<Competitor> findAthlete(Database& db, std::string_view text);
std::optional<Competitor> loadAthlete(Database& db, std::int64_t athlete);

// Every result of an athlete in every meet, newest meet first (goals included, kind "G").
struct AthleteResult {
    std::int64_t result = 0, meet = 0, meetEvent = 0;
    std::string meetName, date, event, mark, wind, kind, round;
    int place = 0, points = 0, rank = 0;
};
std::vector<AthleteResult> loadAthleteResults(Database& db, std::int64_t athlete);

}  // namespace sk
