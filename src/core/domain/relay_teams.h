#pragma once
// Relay teams of a meet: RELAY rows, one per team and letter for an event of the meet (its event,
// distance, sex and age range or division), naming their runners by leg. Results and entries of a
// relay point at the RELAY row.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

class Database;
struct MeetEvent;

// The relay team of `team` with `letter` for the meet event's kind of race, created when there is
// none. A letter is one letter A to Z. Nothing after a refusal.
std::optional<std::int64_t> AddRelayTeam(Database& db, const MeetEvent& event, std::int64_t team, std::string_view letter);

// The runners by leg (0 for an open leg), as many as the relay has legs at most.
std::vector<std::int64_t> relayLegs(Database& db, std::int64_t relay);

// Names the runners of every leg (0 leaves a leg open; legs past the list are cleared). Each runner
// must be an athlete of the relay's team and run one leg only. Refusals are shown.
bool SetRelayLegs(Database& db, std::int64_t relay, const std::vector<std::int64_t>& legs);

// "HSA A": the team's code and the relay's letter.
std::string relayTeamName(Database& db, std::int64_t relay);

}  // namespace sk
