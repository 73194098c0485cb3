#pragma once
// The results of one generated meet: marks drawn from the athletes' abilities, special results,
// wind readings, places and points, prelims and finals, relays with legs, combined events, splits.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "generated_rows.h"
#include "random.h"

namespace sk::bench {

struct GeneratedRelay {
    Key key = 0, team = 0;
    const GeneratedMeetEvent* meetEvent = nullptr;
    std::string letter;
    std::vector<Key> runners;
};

struct GeneratedResult {
    Key key = 0, athlete = 0, team = 0;
    const GeneratedMeetEvent* meetEvent = nullptr;
    std::string ir = "I", round = "F";
    Mark score = 0;
    int special = 0;
    std::int32_t sortKey = 0;
    std::string timing, wind, exhibition;
    int distance = 0;    // the event's, or the leg's for a relay leg
    int place = 0, points = 0;
    Key multiResult = 0;
    std::optional<std::size_t> relay;  // index into the meet's relays: written before this row
    std::vector<Mark> splits;          // cumulative times, the last one the finish
};

struct MeetResults {
    std::vector<GeneratedRelay> relays;
    std::vector<GeneratedResult> results;
};

struct NextKeys {
    Key result = 1, relay = 1;
};

// The results of a meet for athletes of `pool` (the active athletes of the teams that came, in
// no order), about `quota` rows.
MeetResults runMeet(Random& random, const GeneratedMeet& meet, const std::vector<GeneratedMeetEvent>& events,
                    std::vector<const GeneratedAthlete*> pool, const std::vector<GeneratedTeam>& teams,
                    std::int64_t quota, NextKeys& keys);

}  // namespace sk::bench
