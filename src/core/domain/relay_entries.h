#pragma once
// The runners of a relay team's entry. The relay (RELAY row) names its runners by leg in ATH(1) to
// ATH(8); each runner, and each alternate, has an entry of kind "E" in the relay's entry event
// that carries the relay's letter (Misc) and, for an alternate, the flag "A" (Ex). An athlete runs
// in one relay of an entry event.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/domain/best_marks.h"

namespace sk {

class Database;

inline constexpr std::string_view kAlternateFlag = "A";

// Puts the athlete on leg `leg` (1 to 8) of the relay, or among its alternates (leg 0). Refused,
// with the reason, when there is no relay, when the athlete is in this relay or another relay of
// the event already, or when someone else runs that leg.
bool AddRelayRunner(Database& db, std::int64_t relay, std::int64_t meetEvent, int leg, std::int64_t athlete);

// Puts the runners on legs 1, 2, ... of the relay in their order, as one unit of work: the first
// refusal (shown) undoes the legs put on before it.
bool PutRelayRunnersOnLegs(Database& db, std::int64_t relay, std::int64_t meetEvent,
                           const std::vector<std::int64_t>& runners);

// Takes the athlete off the relay (leg and entry).
bool RemoveRelayRunner(Database& db, std::int64_t relay, std::int64_t meetEvent, std::int64_t athlete);

// The `legs` candidates with the best marks over the leg (fastest first), from which the best
// relay is built; nothing, after saying so, when fewer candidates have a mark.
std::optional<std::vector<std::int64_t>> BestRelayRunners(Database& db, const std::vector<std::int64_t>& candidates,
                                                          int legs, std::int64_t legDistance, int legEvent,
                                                          std::string_view unit, const BestRestriction& restriction);

}  // namespace sk
