#pragma once
// The ranks of a full re-rank computed by the engine alone: one UPDATE ... FROM statement per kind
// of result with the RANK() window function. The benchmarks measure the program's own re-rank
// against these, and the generator uses them to leave a database ranked.

#include <cstdint>

#include "core/db/database.h"

namespace sk::bench {

// Individual results (I_R "I"): a race ranks among the athlete's results of the same distance,
// event, unit and note; a field or combined event among those of the same event and note. Rows
// with a special result code or no mark get 9999. Only rows whose rank differs are written.
// Returns the rows changed.
std::int64_t rankIndividualByEngine(Database& db);

// Relay results (I_R "R"), per team, sex, distance, event, age range and unit.
std::int64_t rankRelaysByEngine(Database& db);

// Relay legs (I_R "N"), per runner, event and leg distance.
std::int64_t rankRelayLegsByEngine(Database& db);

}  // namespace sk::bench
